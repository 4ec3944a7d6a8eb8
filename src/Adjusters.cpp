// The adjusters: the four arrow buttons move or resize the selected control by the typed
// step, the style buttons set its font style, the size box its font size.

#include "ModifyConponentForm.h"
#include "Saturated.h"
#include "core/Dialogs.h"
#include "rtl/NumberText.h"

using namespace formlib;

bool TModifyConponentForm::RequireSelection() {
  if (FocusComponent) return true;
  ShowMessage("Please select object !!!");
  return false;
}

void TModifyConponentForm::AdjustComponentPosition(TObject* Sender) {
  if (!RequireSelection()) return;
  const int tag = static_cast<TComponent*>(Sender)->Tag();
  if (tag < 0 || tag > 3) return;
  const bool moving = RBPosMove->Checked();
  const long long step = StrToInt(edComponentShift->Text());
  TControl& target = *FocusComponent;
  const ControlState before = StateOf(target);
  // Up and Left go against the step; Down and Right with it.
  const long long signed_step = tag == 0 || tag == 2 ? -step : step;
  const bool vertical = tag == 0 || tag == 1;
  if (moving && vertical) target.SetTop(Saturated(target.Top() + signed_step));
  if (moving && !vertical) target.SetLeft(Saturated(target.Left() + signed_step));
  if (!moving && vertical) target.SetHeight(Saturated(target.Height() + signed_step));
  if (!moving && !vertical) target.SetWidth(Saturated(target.Width() + signed_step));
  RecordChange(target, before);
}

void TModifyConponentForm::ComponentStyleChange(TObject* Sender) {
  if (!RequireSelection()) return;
  static constexpr TFontStyles kStyleByTag[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  const int tag = static_cast<TComponent*>(Sender)->Tag();
  const TFontStyles style = tag >= 0 && tag <= 3 ? kStyleByTag[tag] : 0;
  const ControlState before = StateOf(*FocusComponent);
  FocusComponent->Font().SetStyle(style);
  RecordChange(*FocusComponent, before);
  PlaceGrabHandles();
}

void TModifyConponentForm::CBSizeChange(TObject*) {
  if (!RequireSelection()) return;
  const ControlState before = StateOf(*FocusComponent);
  FocusComponent->Font().SetSize(StrToInt(CBSize->Text()));
  // The keystrokes of one typed size make one step.
  RecordChange(*FocusComponent, before, kFontSizeMerge);
  PlaceGrabHandles();
}
