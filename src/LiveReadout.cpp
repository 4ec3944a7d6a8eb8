// The live readout: while the user drags the selected control or a handle, or nudges it from
// the keyboard, a tag beside it shows its bounds as they change. The status text is left alone.

#include "ModifyConponentForm.h"
#include "rtl/NumberText.h"

using namespace formlib;

void TModifyConponentForm::ShowReadout() {
  if (!FocusComponent) return;
  const TControl& control = *FocusComponent;
  readout_.Show(control, "Left " + IntToStr(control.Left()) + "  Top " + IntToStr(control.Top()) +
                             "  Width " + IntToStr(control.Width()) + "  Height " +
                             IntToStr(control.Height()));
}

void TModifyConponentForm::HideReadout() { readout_.Hide(); }
