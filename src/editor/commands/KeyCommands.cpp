#include "editor/commands/KeyCommands.h"

#include <vector>

#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Memo.h"
#include "editor/context/ChangeEach.h"
#include "runtime/Input.h"

using namespace formlib;

namespace {

// Nudges by one arrow in one mode merge with each other only.
MergeKind NudgeMergeKind(TKey key, bool resizing) {
  return 2 + (key - VK_LEFT) * 2 + (resizing ? 1 : 0);
}

// Whether the menu key opens the editor's menu while `focused` has the focus: not in a text
// field, which has a menu of its own.
bool OpensEditorMenu(const TControl* focused) {
  return !dynamic_cast<const TEdit*>(focused) && !dynamic_cast<const TComboBox*>(focused) &&
         !dynamic_cast<const TMemo*>(focused);
}

// Where a menu opened from the keyboard shows: at the middle of the focused control, or of the
// editor when no control has the focus.
TPoint MenuPlace(const TControl* focused, const TControl& editor) {
  const TControl& place = focused ? *focused : editor;
  return place.ClientToScreen({place.ClientWidth() / 2, place.ClientHeight() / 2});
}

}  // namespace

void KeyCommands::Key(TKey key, TShiftState shift, bool& handled) {
  // The keys belong to the editor: with it closed they keep whatever meaning the focused
  // control gives them.
  if (!context_.Editor().Visible()) return;
  switch (const EditingCommand command = EditingCommandOf(key, shift)) {
    case EditingCommand::None:
      return;
    case EditingCommand::Undo:
    case EditingCommand::Redo:
      handled = true;
      context_.EndDrag();
      command == EditingCommand::Undo ? context_.Undo() : context_.Redo();
      return;
    case EditingCommand::EndDrag:
      // Escape keeps its meaning (closing a drop-down list, say) unless a drag or picking is on.
      handled = context_.Dragging() || context_.Picking();
      context_.EndDrag();
      context_.SetPicking(false);
      return;
    case EditingCommand::PickMode:
      handled = true;
      context_.SetPicking(!context_.Picking());
      return;
    case EditingCommand::MoveByPixel:
    case EditingCommand::MoveByStep:
    case EditingCommand::ResizeByPixel:
      // Without a selection to act on the keys keep the focused control's meaning.
      if (context_.ActedOn().empty()) return;
      handled = true;
      Nudge(key, command);
      return;
    case EditingCommand::SelectListed:
      handled = context_.SelectHighlightedItem(shift);
      return;
    case EditingCommand::OpenMenu:
      // A text field keeps the key for its own menu.
      if (!OpensEditorMenu(FocusedControl())) return;
      handled = true;
      menu_.Popup(MenuPlace(FocusedControl(), context_.Editor()));
      return;
    case EditingCommand::Arrange:
      if (const auto arrange = ArrangeCommandOf(key, shift);
          arrange && arrange_.CanArrange(*arrange)) {
        handled = true;
        arrange_.Arrange(*arrange);
      }
      return;
  }
}

void KeyCommands::Nudge(TKey key, EditingCommand command) {
  const long long step = command == EditingCommand::MoveByStep ? context_.TypedStep() : 1;
  const bool resizing = command == EditingCommand::ResizeByPixel;
  const bool vertical = key == VK_UP || key == VK_DOWN;
  const long long signed_step = key == VK_UP || key == VK_LEFT ? -step : step;
  ChangeEach(
      context_, context_.ActedOn(),
      [&](TControl& target) {
        context_.SetBoundsOf(target, target.Left() + (!resizing && !vertical ? signed_step : 0),
                             target.Top() + (!resizing && vertical ? signed_step : 0),
                             target.Width() + (resizing && !vertical ? signed_step : 0),
                             target.Height() + (resizing && vertical ? signed_step : 0));
      },
      NudgeMergeKind(key, resizing));
  context_.PlaceHandles();
  context_.ShowReadoutForAWhile();
}
