/*
 * Matches key presses against one constant table and turns its rows back into menu text. A lookup
 * by key and shift state yields at most one row, which gives both the command and, for an arrange
 * key, the arrangement. The reverse lookups scan the same table from the top, so row order decides
 * which key a menu shows.
 */
#include "editor/commands/EditingKeys.h"

#include <algorithm>

using namespace formlib;

namespace {

// Find masks with these, so any other bit set in the shift state can't keep a row from matching.
constexpr TShiftState kModifierKeys = ssShift | ssAlt | ssCtrl;
constexpr TShiftState kCtrlShift = ssCtrl | ssShift;

bool IsArrow(TKey key) { return key >= VK_LEFT && key <= VK_DOWN; }

// C is the pick mode's; Z is redo's.
constexpr EditingKey kKeys[] = {
    {'Z', ssCtrl, EditingCommand::Undo, {}},
    {'Z', kCtrlShift, EditingCommand::Redo, {}},
    {'Y', ssCtrl, EditingCommand::Redo, {}},
    {VK_LEFT, ssCtrl, EditingCommand::MoveByPixel, {}},
    {VK_LEFT, kCtrlShift, EditingCommand::ResizeByPixel, {}},
    {VK_LEFT, ssAlt, EditingCommand::MoveByStep, {}},
    {VK_ESCAPE, 0, EditingCommand::EndDrag, {}},
    {'C', kCtrlShift, EditingCommand::PickMode, {}},
    {'L', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::AlignLeftEdges},
    {'R', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::AlignRightEdges},
    {'T', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::AlignTopEdges},
    {'B', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::AlignBottomEdges},
    {'V', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::AlignCentresOnVerticalLine},
    {'M', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::AlignCentresOnHorizontalLine},
    {'W', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::MakeSameWidth},
    {'H', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::MakeSameHeight},
    {'A', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::DistributeAcross},
    {'D', kCtrlShift, EditingCommand::Arrange, ArrangeCommand::DistributeDown},
    {VK_RETURN, 0, EditingCommand::SelectListed, {}},
    {VK_RETURN, ssCtrl, EditingCommand::SelectListed, {}},
    {VK_F10, ssShift, EditingCommand::OpenMenu, {}},
    {VK_APPS, 0, EditingCommand::OpenMenu, {}},
};

// The held modifiers must equal the row's exactly: Ctrl+Shift+Z passes over the Ctrl+Z row and
// finds Redo, and Ctrl+Alt+Z finds nothing. The result points into the static table, or is null.
const EditingKey* Find(TKey key, TShiftState shift) {
  const TShiftState held = shift & kModifierKeys;
  const TKey looked_up = IsArrow(key) ? VK_LEFT : key;
  const auto found = std::ranges::find_if(
      kKeys, [&](const EditingKey& each) { return each.key == looked_up && each.shift == held; });
  return found == std::end(kKeys) ? nullptr : &*found;
}

std::string TextOf(const EditingKey& key) {
  std::string text;
  if (key.shift & ssCtrl) text += "Ctrl+";
  if (key.shift & ssAlt) text += "Alt+";
  if (key.shift & ssShift) text += "Shift+";
  if (key.key == VK_ESCAPE) return text + "Esc";
  if (key.key == VK_RETURN) return text + "Return";
  if (key.key == VK_F10) return text + "F10";
  if (key.key == VK_APPS) return text + "Menu";
  // Has to come before the cast: VK_LEFT is 37, which would print as a percent sign.
  if (IsArrow(key.key)) return text + "Arrow";
  // Letter key codes equal their uppercase ASCII codes; a row with another kind of key needs a
  // branch above.
  return text + static_cast<char>(key.key);
}

}  // namespace

std::span<const EditingKey> EditingKeys() { return kKeys; }

EditingCommand EditingCommandOf(TKey key, TShiftState shift) {
  const EditingKey* found = Find(key, shift);
  return found ? found->command : EditingCommand::None;
}

std::optional<ArrangeCommand> ArrangeCommandOf(TKey key, TShiftState shift) {
  const EditingKey* found = Find(key, shift);
  return found ? found->arrange : std::nullopt;
}

std::string KeyTextOf(EditingCommand command) {
  // The first row wins: Redo gives Ctrl+Shift+Z, not Ctrl+Y. Arrange would give the key of left
  // alignment, so a particular arrangement goes through the other overload.
  const auto found = std::ranges::find(kKeys, command, &EditingKey::command);
  return found == std::end(kKeys) ? std::string() : TextOf(*found);
}

std::string KeyTextOf(ArrangeCommand command) {
  // Rows without an arrangement hold an empty optional, which never equals this filled one.
  const auto found = std::ranges::find(kKeys, std::optional(command), &EditingKey::arrange);
  return found == std::end(kKeys) ? std::string() : TextOf(*found);
}
