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

void TModifyConponentForm::ShowReadoutForAWhile() {
  ShowReadout();
  // Each nudge starts the wait afresh: the readout stays while the keys go on.
  readout_timer_->SetEnabled(false);
  readout_timer_->SetEnabled(true);
}

void TModifyConponentForm::HideReadout() { readout_.Hide(); }

void TModifyConponentForm::ReadoutTimerFired(TObject*) {
  readout_timer_->SetEnabled(false);
  // A drag that began meanwhile keeps its readout until its release.
  if (!IsDragging()) HideReadout();
}
