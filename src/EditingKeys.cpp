// The editor's keys, taken in any window of the program: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
// redo; Alt+arrows move the selected control by one pixel, Alt+Shift+arrows by the typed step,
// Alt+Ctrl+arrows resize it by one pixel (with Shift, by the typed step).

#include "ModifyConponentForm.h"
#include "Saturated.h"
#include "rtl/NumberText.h"

using namespace formlib;

namespace {

constexpr TShiftState kModifierKeys = ssShift | ssAlt | ssCtrl;

bool IsArrow(TKey key) { return key >= VK_LEFT && key <= VK_DOWN; }

// Nudges by one arrow in one mode merge with each other only.
MergeKind NudgeMergeKind(TKey key, bool resizing) {
  return 2 + (key - VK_LEFT) * 2 + (resizing ? 1 : 0);
}

}  // namespace

void TModifyConponentForm::FormShortCut(TKey Key, TShiftState Shift, bool& Handled) {
  const TShiftState keys = Shift & kModifierKeys;
  const bool undo = keys == ssCtrl && Key == 'Z';
  const bool redo = (keys == (ssCtrl | ssShift) && Key == 'Z') || (keys == ssCtrl && Key == 'Y');
  if (undo || redo) {
    Handled = true;
    ShowRestored(undo ? history_.Undo() : history_.Redo());
    return;
  }
  // Without a selection the arrows keep whatever meaning the focused control gives them.
  if ((keys & ssAlt) && IsArrow(Key) && FocusComponent) {
    Handled = true;
    Nudge(Key, keys);
  }
}

void TModifyConponentForm::Nudge(TKey key, TShiftState keys) {
  const long long step = keys & ssShift ? StrToInt(edComponentShift->Text()) : 1;
  const bool resizing = keys & ssCtrl;
  const bool vertical = key == VK_UP || key == VK_DOWN;
  const long long signed_step = key == VK_UP || key == VK_LEFT ? -step : step;
  TControl& target = *FocusComponent;
  const ControlState before = StateOf(target);
  const long long left = target.Left() + (!resizing && !vertical ? signed_step : 0);
  const long long top = target.Top() + (!resizing && vertical ? signed_step : 0);
  const long long width = target.Width() + (resizing && !vertical ? signed_step : 0);
  const long long height = target.Height() + (resizing && vertical ? signed_step : 0);
  target.SetBounds(Saturated(left), Saturated(top), Saturated(width), Saturated(height));
  RecordChange(target, before, NudgeMergeKind(key, resizing));
  PlaceGrabHandles();
}
