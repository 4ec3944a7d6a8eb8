#pragma once

// DragSession: a drag of the selected controls or of a grab handle, from its press to its end,
// as one undo step. It moves the other selected controls with the grabbed one, snaps to the
// siblings' lines while Ctrl is held (AlignmentGuides), keeps the readout beside FocusComponent,
// and ends cleanly every way a drag can end: the release, Escape, the editor closing, the press
// lost. A press with the right or middle button on a control holds the pointer for it, as the
// left button's does, so that the control follows the pointer wherever it goes.

#include <vector>

#include "controls/Control.h"
#include "core/CheckedPointer.h"
#include "editor/context/EditorContext.h"
#include "editor/drag/AlignmentGuides.h"

class DragSession {
 public:
  explicit DragSession(EditorContext& context);
  DragSession(const DragSession&) = delete;
  DragSession& operator=(const DragSession&) = delete;

  // A press with `button` on the selected control `grabbed`: it and the other selected
  // controls that show move together.
  void BeginMove(formlib::TControl& grabbed, formlib::TMouseButton button);
  // A move of the pointer `offset_x`, `offset_y` away from the press point in `sender`, the
  // control under the pointer's capture. Only the grabbed control's moves count.
  void Move(const formlib::TObject* sender, long long offset_x, long long offset_y,
            formlib::TShiftState shift);
  // A press on a grab handle: FocusComponent alone is resized, the other selected controls
  // standing still give lines to snap to.
  void BeginResize(formlib::TControl& focus);
  // Where an edge that a handle drags to `x` (a vertical edge) or `y` goes.
  long long SnapVerticalEdge(long long x, formlib::TShiftState shift);
  long long SnapHorizontalEdge(long long y, formlib::TShiftState shift);
  // A step of the drag is done: the handles and the readout follow.
  void Stepped();
  // Ends the drag where the last move left it, as one undo step.
  void End();

  const AlignmentGuides& Guides() const { return guides_; }

 private:
  void Begin(formlib::TControl& grabbed, const std::vector<formlib::TControl*>& moving);

  EditorContext& context_;
  formlib::CheckedPointer<formlib::TControl> grabbed_;
  std::vector<ControlChange> changes_;
  // The control this session gave the capture to, for a press of another button than the left.
  formlib::CheckedPointer<formlib::TControl> captured_;
  AlignmentGuides guides_;
};

// A drag snaps to the lines of the siblings only while Ctrl is held; without it the control
// follows the pointer to the pixel.
inline bool IsSnapping(formlib::TShiftState shift) { return (shift & formlib::ssCtrl) != 0; }
