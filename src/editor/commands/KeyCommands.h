#pragma once

// KeyCommands: the editor's keys, taken in any window of the program while the editor is
// shown: undo and redo, nudging the selected controls that show, arranging them, pick mode, and
// Escape to end a drag or picking. EditingKeys says which keys. A key the editor cannot act on
// now (no selection to nudge, too few controls to arrange) keeps the focused control's meaning.

#include "editor/commands/ArrangeCommands.h"
#include "editor/commands/EditingKeys.h"
#include "editor/commands/EditorMenu.h"
#include "editor/context/EditorContext.h"

class KeyCommands {
 public:
  KeyCommands(EditorContext& context, ArrangeCommands& arrange, EditorMenu& menu)
      : context_(context), arrange_(arrange), menu_(menu) {}

  // Runs the key's command; `handled` becomes true when the key was the editor's.
  void Key(formlib::TKey key, formlib::TShiftState shift, bool& handled);

 private:
  void Nudge(formlib::TKey key, EditingCommand command);

  EditorContext& context_;
  ArrangeCommands& arrange_;
  EditorMenu& menu_;
};
