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
// Ownership: this object owns the two guide lines (panels created without an owner, so that no
// form lists them among its components and neither the catalogue nor the layout and language
// files ever see them). They are parented to the moving control's parent while a drag shows
// them, and taken out of it at the release.

#include <memory>
#include <span>
#include <vector>

#include "controls/Panel.h"
#include "core/CheckedPointer.h"

class AlignmentGuides {
 public:
  static constexpr int kSnapDistance = 4;

  AlignmentGuides();
  AlignmentGuides(const AlignmentGuides&) = delete;
  AlignmentGuides& operator=(const AlignmentGuides&) = delete;

  // Starts a drag of `moving`: indexes the lines of its visible siblings, all but those in
  // `skipped` (the editor's handles, the controls that move with it), and of its parent's client
  // area. A control without a parent snaps to nothing.
  void Begin(const formlib::TControl& moving, std::vector<const formlib::TControl*> skipped);
  // Ends the drag: hides the guides, takes them out of the parent, forgets the index.
  void End();

  // Where a control of the bounds `free` goes: its top-left corner, each axis snapped by its
  // nearest edge or centre line. Without `snapping` the corner is that of `free`.
  formlib::TPoint SnapMove(const formlib::TBounds& free, bool snapping);
  // Where a vertical edge that a handle drags to `x` goes; the same for a horizontal edge at `y`.
  long long SnapVerticalEdge(long long x, bool snapping);
  long long SnapHorizontalEdge(long long y, bool snapping);

  // The vertical guide (a snapped x) and the horizontal one (a snapped y).
  const formlib::TPanel& VerticalGuide() const { return *vertical_.guide; }
  const formlib::TPanel& HorizontalGuide() const { return *horizontal_.guide; }

 private:
  // The lines across one axis and the guide that shows a snap to one of them.
  struct Axis {
    std::vector<long long> lines;  // sorted
    std::unique_ptr<formlib::TPanel> guide;
    bool vertical = false;
  };

  // The shift that brings the nearest of `own` onto a line within kSnapDistance, or 0; shows
  // the axis's guide on that line, or hides it.
  long long Snap(Axis& axis, std::span<const long long> own, bool snapping);
  void ShowGuide(Axis& axis, long long line);
  static void HideGuide(Axis& axis);

  formlib::CheckedPointer<formlib::TWinControl> parent_;
  Axis vertical_;
  Axis horizontal_;
};
