#pragma once

// AlignmentGuides: snapping while the editor drags a control or one of its grab handles. When an
// edge or the centre line of the moving control comes within kSnapDistance pixels of an edge or
// centre line of a sibling or of the parent's client area, it snaps there, and a 1-pixel line
// across the parent's client area shows the alignment until the release.
//
// The lines of the siblings and of the parent are indexed once, at the press, as one sorted
// vector per axis; a drag step then finds the nearest line by binary search, so its cost does
// not grow with the number of siblings.
//
// The guides are marks of the form's mark layer, drawn over the parent's client area; no
// control shows them, so neither the catalogue nor a file ever sees them.

#include <optional>
#include <span>
#include <vector>

#include "controls/WinControl.h"
#include "core/CheckedPointer.h"
#include "editor/context/EditorContext.h"

class AlignmentGuides {
 public:
  static constexpr int kSnapDistance = 4;

  explicit AlignmentGuides(EditorContext& context);
  AlignmentGuides(const AlignmentGuides&) = delete;
  AlignmentGuides& operator=(const AlignmentGuides&) = delete;

  // Starts a drag of `grabbed`: indexes the lines of its visible siblings, all but the editor's
  // grab handles and those in `moving` (the controls that move with it), and of its parent's
  // client area. A control without a parent snaps to nothing.
  void Begin(const formlib::TControl& grabbed, std::vector<formlib::TControl*> moving);
  // Ends the drag: hides the guides, takes them out of the parent, forgets the index.
  void End();

  // Where a control of the bounds `free` goes: its top-left corner, each axis snapped by its
  // nearest edge or centre line. Without `snapping` the corner is that of `free`.
  formlib::TPoint SnapMove(const formlib::TBounds& free, bool snapping);
  // Where a vertical edge that a handle drags to `x` goes; the same for a horizontal edge at `y`.
  long long SnapVerticalEdge(long long x, bool snapping);
  long long SnapHorizontalEdge(long long y, bool snapping);

  // The vertical guide (a snapped x) and the horizontal one (a snapped y) while they show, in
  // the client coordinates of the dragged control's parent.
  const std::optional<formlib::TBounds>& VerticalGuide() const { return vertical_.guide; }
  const std::optional<formlib::TBounds>& HorizontalGuide() const { return horizontal_.guide; }

 private:
  // The lines across one axis and the guide that shows a snap to one of them.
  struct Axis {
    std::vector<long long> lines;  // sorted
    std::optional<formlib::TBounds> guide;
    bool vertical = false;
  };

  // The shift that brings the nearest of `own` onto a line within kSnapDistance, or 0; shows
  // the axis's guide on that line, or hides it.
  long long Snap(Axis& axis, std::span<const long long> own, bool snapping);
  void ShowGuide(Axis& axis, long long line);
  void HideGuide(Axis& axis);
  // Draws the guides that show in the layer over the parent's form.
  void DrawGuides();

  EditorContext& context_;
  formlib::CheckedPointer<formlib::TWinControl> parent_;
  Axis vertical_;
  Axis horizontal_;
};
