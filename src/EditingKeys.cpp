// The editor's keys, taken in any window of the program while the editor is shown: undo and
// redo, nudging the selected controls, arranging them, and Escape to end a drag. EditingKeys.h
// says which keys.

#include "EditingKeys.h"

#include <utility>
#include <vector>

#include "ModifyConponentForm.h"
#include "rtl/NumberText.h"
#include "rtl/Saturated.h"

using namespace formlib;

namespace {

constexpr TShiftState kModifierKeys = ssShift | ssAlt | ssCtrl;

bool IsArrow(TKey key) { return key >= VK_LEFT && key <= VK_DOWN; }

// Nudges by one arrow in one mode merge with each other only.
MergeKind NudgeMergeKind(TKey key, bool resizing) {
  return 2 + (key - VK_LEFT) * 2 + (resizing ? 1 : 0);
}

struct ArrangeKey {
  TKey letter;
  ArrangeCommand command;
};

// With Ctrl+Shift. C is the pick mode's; Z is redo's.
constexpr ArrangeKey kArrangeKeys[] = {
    {'L', ArrangeCommand::AlignLeftEdges},
    {'R', ArrangeCommand::AlignRightEdges},
    {'T', ArrangeCommand::AlignTopEdges},
    {'B', ArrangeCommand::AlignBottomEdges},
    {'V', ArrangeCommand::AlignCentresOnVerticalLine},
    {'M', ArrangeCommand::AlignCentresOnHorizontalLine},
    {'W', ArrangeCommand::MakeSameWidth},
    {'H', ArrangeCommand::MakeSameHeight},
    {'A', ArrangeCommand::DistributeAcross},
    {'D', ArrangeCommand::DistributeDown},
};

}  // namespace

std::optional<ArrangeCommand> ArrangeCommandOf(TKey key, TShiftState shift) {
  if ((shift & kModifierKeys) != (ssCtrl | ssShift)) return std::nullopt;
  for (const ArrangeKey& arrange : kArrangeKeys) {
    if (arrange.letter == key) return arrange.command;
  }
  return std::nullopt;
}

EditingCommand EditingCommandOf(TKey key, TShiftState shift) {
  const TShiftState keys = shift & kModifierKeys;
  if (ArrangeCommandOf(key, shift)) return EditingCommand::Arrange;
  if (key == 'Z' && keys == ssCtrl) return EditingCommand::Undo;
  if ((key == 'Z' && keys == (ssCtrl | ssShift)) || (key == 'Y' && keys == ssCtrl)) {
    return EditingCommand::Redo;
  }
  if (key == VK_ESCAPE && keys == 0) return EditingCommand::EndDrag;
  if (key == 'C' && keys == (ssCtrl | ssShift)) return EditingCommand::PickMode;
  if (!IsArrow(key)) return EditingCommand::None;
  if (keys == ssCtrl) return EditingCommand::MoveByPixel;
  if (keys == (ssCtrl | ssShift)) return EditingCommand::MoveByStep;
  if (keys == ssAlt) return EditingCommand::ResizeByPixel;
  return EditingCommand::None;
}

void TModifyConponentForm::FormShortCut(TKey Key, TShiftState Shift, bool& Handled) {
  // The keys belong to the editor: with it closed they keep whatever meaning the focused
  // control gives them.
  if (!Visible()) return;
  switch (const EditingCommand command = EditingCommandOf(Key, Shift)) {
    case EditingCommand::None:
      return;
    case EditingCommand::Undo:
    case EditingCommand::Redo:
      Handled = true;
      EndDrag();
      UndoOrRedo(command);
      return;
    case EditingCommand::EndDrag:
      // Escape keeps its meaning (closing a drop-down list, say) unless a drag or picking is on.
      Handled = IsDragging() || PickMode();
      EndDrag();
      SetPickMode(false);
      return;
    case EditingCommand::PickMode:
      Handled = true;
      SetPickMode(!PickMode());
      return;
    case EditingCommand::MoveByPixel:
    case EditingCommand::MoveByStep:
    case EditingCommand::ResizeByPixel:
      // Without a selection the keys keep whatever meaning the focused control gives them.
      if (!FocusComponent) return;
      Handled = true;
      Nudge(Key, command);
      return;
    case EditingCommand::Arrange:
      // Without enough selected controls the key keeps the focused control's meaning.
      if (const auto arrange = ArrangeCommandOf(Key, Shift); arrange && CanArrange(*arrange)) {
        Handled = true;
        Arrange(*arrange);
      }
      return;
  }
}

void TModifyConponentForm::Nudge(TKey key, EditingCommand command) {
  const long long step =
      command == EditingCommand::MoveByStep ? StrToInt(edComponentShift->Text()) : 1;
  const bool resizing = command == EditingCommand::ResizeByPixel;
  const bool vertical = key == VK_UP || key == VK_DOWN;
  const long long signed_step = key == VK_UP || key == VK_LEFT ? -step : step;
  ChangeSelected(
      [&](TControl& target) {
        const long long left = target.Left() + (!resizing && !vertical ? signed_step : 0);
        const long long top = target.Top() + (!resizing && vertical ? signed_step : 0);
        const long long width = target.Width() + (resizing && !vertical ? signed_step : 0);
        const long long height = target.Height() + (resizing && vertical ? signed_step : 0);
        target.SetBounds(Saturated(left), Saturated(top), Saturated(width), Saturated(height));
      },
      NudgeMergeKind(key, resizing));
  PlaceAllHandles();
  ShowReadoutForAWhile();
}
