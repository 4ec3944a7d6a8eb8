// The adjusters: the four arrow buttons move or resize the selected controls by the typed
// step, the style buttons set their font style, the size box their font size; each action is
// one undo step over all of them.

#include "ModifyConponentForm.h"
#include "core/Dialogs.h"
#include "rtl/NumberText.h"
#include "rtl/Saturated.h"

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
  // Up and Left go against the step; Down and Right with it.
  const long long signed_step = tag == 0 || tag == 2 ? -step : step;
  const bool vertical = tag == 0 || tag == 1;
  ChangeSelected([&](TControl& target) {
    if (moving && vertical) target.SetTop(Saturated(target.Top() + signed_step));
    if (moving && !vertical) target.SetLeft(Saturated(target.Left() + signed_step));
    if (!moving && vertical) target.SetHeight(Saturated(target.Height() + signed_step));
    if (!moving && !vertical) target.SetWidth(Saturated(target.Width() + signed_step));
  });
}

TFontStyles TModifyConponentForm::StyleOfButton(const TComponent& button) {
  static constexpr TFontStyles kStyleByTag[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  const int tag = button.Tag();
  return tag >= 0 && tag <= 3 ? kStyleByTag[tag] : 0;
}

void TModifyConponentForm::ComponentStyleChange(TObject* Sender) {
  if (!RequireSelection()) return;
  const TFontStyles style = StyleOfButton(*static_cast<TComponent*>(Sender));
  ChangeSelected([&](TControl& target) { target.Font().SetStyle(style); });
  PlaceAllHandles();
}

void TModifyConponentForm::CBSizeChange(TObject*) {
  if (!RequireSelection()) return;
  const int size = StrToInt(CBSize->Text());
  // The keystrokes of one typed size make one step.
  ChangeSelected([&](TControl& target) { target.Font().SetSize(size); }, kFontSizeMerge);
  PlaceAllHandles();
}

void TModifyConponentForm::ShowFontOf(const TControl& control) {
  const TFontStyles style = control.Font().Style();
  for (TRadioButton* button : {RBBlod, RBItalic, RBUnderline, RBStrikeOut, RBNormal}) {
    // Checking a radio button runs its click handler, which would change the font again.
    const TNotifyEvent on_click = button->OnClick();
    button->SetOnClick(TNotifyEvent());
    button->SetChecked(StyleOfButton(*button) == style);
    button->SetOnClick(on_click);
  }
  // Setting the text runs no change handler; only the user's edits do.
  CBSize->SetText(IntToStr(control.Font().Size()));
}
