#pragma once

// Which keys are the editor's: one table, read by the key handler, the editor's menu (the key
// texts beside its entries) and the test that holds docs/keys.md to it. The keys are chosen
// from those that the common Linux desktops leave to programs and that Qt's widgets do not use.

#include <optional>
#include <span>
#include <string>

#include "core/Types.h"
#include "editor/commands/Arrangement.h"

enum class EditingCommand {
  None,
  Undo,
  Redo,
  MoveByPixel,    // Ctrl+arrow
  ResizeByPixel,  // Ctrl+Shift+arrow
  MoveByStep,     // Alt+arrow: by the step typed in the editor
  EndDrag,        // Escape: also leaves pick mode
  PickMode,       // Ctrl+Shift+C: enters or leaves pick mode
  Arrange,        // Ctrl+Shift+letter: the key's `arrange` says which
  SelectListed,   // Return in the component list: as a release over the highlighted item
  OpenMenu,       // Shift+F10 or the Menu key: the editor's menu
};

// One key of the editor. For the arrow commands `key` is VK_LEFT and stands for all four.
struct EditingKey {
  formlib::TKey key;
  formlib::TShiftState shift;
  EditingCommand command;
  std::optional<ArrangeCommand> arrange;
};

// Every key of the editor, the arrows once per command.
std::span<const EditingKey> EditingKeys();

// What a key press asks of the editor; None for a key that is not the editor's.
EditingCommand EditingCommandOf(formlib::TKey key, formlib::TShiftState shift);
// The arrange command of a key press, if it is one.
std::optional<ArrangeCommand> ArrangeCommandOf(formlib::TKey key, formlib::TShiftState shift);

// The key of a command as the menu writes it ("Ctrl+Shift+C"); the first key for a command of
// several.
std::string KeyTextOf(EditingCommand command);
std::string KeyTextOf(ArrangeCommand command);
