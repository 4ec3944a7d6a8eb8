#pragma once

// Which keys and mouse modifiers are the editor's own. They are chosen from those that the
// common Linux desktops leave to programs and that Qt's widgets do not use; docs/keys.md gives
// the table the user reads.

#include <optional>

#include "Arrangement.h"
#include "core/Types.h"

enum class EditingCommand {
  None,
  Undo,
  Redo,
  MoveByPixel,    // Ctrl+arrow
  MoveByStep,     // Ctrl+Shift+arrow: by the step typed in the editor
  ResizeByPixel,  // Alt+arrow
  EndDrag,        // Escape: also leaves pick mode
  PickMode,       // Ctrl+Shift+C: enters or leaves pick mode
  Arrange,        // Ctrl+Shift+letter: ArrangeCommandOf says which
};

// What a key press asks of the editor; None for a key that is not the editor's.
EditingCommand EditingCommandOf(formlib::TKey key, formlib::TShiftState shift);
// The arrange command of a key press, if it is one.
std::optional<ArrangeCommand> ArrangeCommandOf(formlib::TKey key, formlib::TShiftState shift);

// A drag of a control or of a grab handle snaps to the lines of the siblings only while Ctrl is
// held; without it the control follows the pointer to the pixel.
inline bool IsSnapping(formlib::TShiftState shift) { return (shift & formlib::ssCtrl) != 0; }
