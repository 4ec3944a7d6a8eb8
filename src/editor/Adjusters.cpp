// The adjusters: the four arrow buttons move or resize the selected controls by the typed
// step, the style buttons set their font style, the size box their font size; each action is
// one undo step over all of them.

#include <algorithm>
#include <vector>

#include "core/Dialogs.h"
#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"
#include "editor/StyleButtons.h"
#include "editor/context/ChangeEach.h"
#include "rtl/NumberText.h"
#include "rtl/Saturated.h"

using namespace formlib;

namespace {

// True when a control is selected; otherwise tells the user to select one first.
bool RequireSelection() {
  if (FocusComponent) return true;
  ShowMessage("Please select object !!!");
  return false;
}

// What the adjusters act on: FocusComponent, and the other selected controls that show.
std::vector<TControl*> Adjusted(Selection& selection) {
  std::vector<TControl*> adjusted = selection.ActedOn();
  if (std::ranges::find(adjusted, FocusComponent.Get()) == adjusted.end()) {
    adjusted.push_back(FocusComponent);
  }
  return adjusted;
}

}  // namespace

void TModifyConponentForm::AdjustComponentPosition(TObject* Sender) {
  if (!RequireSelection()) return;
  const int tag = static_cast<TComponent*>(Sender)->Tag();
  if (tag < 0 || tag > 3) return;
  const bool moving = RBPosMove->Checked();
  const long long step = StrToInt(edComponentShift->Text());
  // Up and Left go against the step; Down and Right with it.
  const long long signed_step = tag == 0 || tag == 2 ? -step : step;
  const bool vertical = tag == 0 || tag == 1;
  ChangeEach(*tools_, Adjusted(tools_->Selected()), [&](TControl& target) {
    if (moving && vertical) target.SetTop(Saturated(target.Top() + signed_step));
    if (moving && !vertical) target.SetLeft(Saturated(target.Left() + signed_step));
    if (!moving && vertical) target.SetHeight(Saturated(target.Height() + signed_step));
    if (!moving && !vertical) target.SetWidth(Saturated(target.Width() + signed_step));
  });
}

void TModifyConponentForm::ComponentStyleChange(TObject* Sender) {
  if (!RequireSelection()) return;
  const TFontStyles style = StyleOfButton(*static_cast<TComponent*>(Sender));
  ChangeEach(*tools_, Adjusted(tools_->Selected()),
             [&](TControl& target) { target.Font().SetStyle(style); });
  tools_->PlaceHandles();
}

void TModifyConponentForm::CBSizeChange(TObject*) {
  if (!RequireSelection()) return;
  const int size = StrToInt(CBSize->Text());
  // The keystrokes of one typed size make one step.
  constexpr MergeKind kFontSizeMerge = 1;
  ChangeEach(
      *tools_, Adjusted(tools_->Selected()), [&](TControl& target) { target.Font().SetSize(size); },
      kFontSizeMerge);
  tools_->PlaceHandles();
}
