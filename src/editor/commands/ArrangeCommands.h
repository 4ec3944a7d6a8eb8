#pragma once

// ArrangeCommands: the arrange commands applied to the selected controls that show, aligned to
// FocusComponent (the last of them); the new bounds come from Arrangement, and each command is
// one undo step.

#include "editor/commands/Arrangement.h"
#include "editor/context/EditorContext.h"

class ArrangeCommands {
 public:
  explicit ArrangeCommands(EditorContext& context) : context_(context) {}

  // Enough controls are acted on (two, three to distribute) and they share one parent.
  bool CanArrange(ArrangeCommand command);
  // Does nothing when CanArrange is false.
  void Arrange(ArrangeCommand command);

 private:
  EditorContext& context_;
};
