#include "editor/drag/AlignmentGuides.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "controls/MarkLayer.h"
#include "editor/marks/FormMarks.h"
#include "editor/marks/FormOverlay.h"
#include "rtl/Saturated.h"

using namespace formlib;

namespace {

// Magenta: a colour that hardly any control of a form has, so the line stands out.
constexpr TColor kGuideColor = 0xFF00FF;

// The two edges and the centre line of a span; the centre as the grab handles take it, with
// the half truncated toward zero.
std::array<long long, 3> LinesOf(long long start, long long length) {
  return {start, start + length / 2, start + length};
}

void AddLinesOf(std::vector<long long>& lines, long long start, long long length) {
  const std::array<long long, 3> own = LinesOf(start, length);
  lines.insert(lines.end(), own.begin(), own.end());
}

// `skipped` is sorted, so that a large selection is looked up quickly.
bool IsSibling(const TControl& control, const TControl& moving,
               const std::vector<const TControl*>& skipped) {
  return &control != &moving && control.Visible() && !std::ranges::binary_search(skipped, &control);
}

// A line of the index and the shift that brings one of the moving control's lines onto it.
struct Alignment {
  long long line = 0;
  long long shift = 0;
};

// The nearer of two alignments; the first when they are as near.
std::optional<Alignment> Nearer(std::optional<Alignment> first, std::optional<Alignment> second) {
  if (!first) return second;
  if (!second) return first;
  return std::llabs(second->shift) < std::llabs(first->shift) ? second : first;
}

// The alignment of `own` with `line`, if the line lies within the snap distance.
std::optional<Alignment> Towards(long long line, long long own) {
  const long long shift = line - own;
  if (std::llabs(shift) > AlignmentGuides::kSnapDistance) return {};
  return Alignment{line, shift};
}

// The line of the sorted `lines` nearest to `own` within the snap distance: the first line not
// less than it, or the last one less.
std::optional<Alignment> NearestLine(const std::vector<long long>& lines, long long own) {
  const auto above = std::ranges::lower_bound(lines, own);
  std::optional<Alignment> nearest;
  if (above != lines.end()) nearest = Towards(*above, own);
  if (above != lines.begin()) nearest = Nearer(nearest, Towards(*std::prev(above), own));
  return nearest;
}

// A line on the far edge of the client area is drawn on its last pixel, where it shows.
int DrawnAt(long long line, int extent) { return Saturated(line == extent ? line - 1 : line); }

}  // namespace

AlignmentGuides::AlignmentGuides(EditorContext& context)
    : context_(context), vertical_{{}, {}, true}, horizontal_{{}, {}, false} {}

void AlignmentGuides::Begin(const TControl& grabbed, std::vector<TControl*> moving) {
  End();
  // The grab handles are the Part's panels; they give no lines.
  std::vector<const TControl*> skipped(moving.begin(), moving.end());
  for (int index = 0; index < context_.Editor().ComponentCount(); ++index) {
    const auto* handle = dynamic_cast<const TControl*>(context_.Editor().Components(index));
    if (handle && handle->Decorative()) skipped.push_back(handle);
  }
  std::ranges::sort(skipped);
  const TControl& moving_control = grabbed;
  parent_ = moving_control.Parent();
  if (!parent_) return;
  AddLinesOf(vertical_.lines, 0, parent_->ClientWidth());
  AddLinesOf(horizontal_.lines, 0, parent_->ClientHeight());
  for (int index = 0; index < parent_->ControlCount(); ++index) {
    const TControl& control = *parent_->Controls(index);
    if (!IsSibling(control, moving_control, skipped)) continue;
    AddLinesOf(vertical_.lines, control.Left(), control.Width());
    AddLinesOf(horizontal_.lines, control.Top(), control.Height());
  }
  std::ranges::sort(vertical_.lines);
  std::ranges::sort(horizontal_.lines);
}

void AlignmentGuides::End() {
  for (Axis* axis : {&vertical_, &horizontal_}) {
    HideGuide(*axis);
    axis->lines.clear();
  }
  DrawGuides();
  parent_ = nullptr;
}

TPoint AlignmentGuides::SnapMove(const TBounds& free, bool snapping) {
  const long long shift_x = Snap(vertical_, LinesOf(free.left, free.width), snapping);
  const long long shift_y = Snap(horizontal_, LinesOf(free.top, free.height), snapping);
  DrawGuides();
  return {Saturated(free.left + shift_x), Saturated(free.top + shift_y)};
}

long long AlignmentGuides::SnapVerticalEdge(long long x, bool snapping) {
  const long long snapped = x + Snap(vertical_, {&x, 1}, snapping);
  DrawGuides();
  return snapped;
}

long long AlignmentGuides::SnapHorizontalEdge(long long y, bool snapping) {
  const long long snapped = y + Snap(horizontal_, {&y, 1}, snapping);
  DrawGuides();
  return snapped;
}

long long AlignmentGuides::Snap(Axis& axis, std::span<const long long> own, bool snapping) {
  std::optional<Alignment> nearest;
  if (snapping && parent_) {
    for (const long long line : own) nearest = Nearer(nearest, NearestLine(axis.lines, line));
  }
  if (!nearest) {
    HideGuide(axis);
    return 0;
  }
  ShowGuide(axis, nearest->line);
  return nearest->shift;
}

void AlignmentGuides::ShowGuide(Axis& axis, long long line) {
  const TWinControl& parent = *parent_;
  if (axis.vertical) {
    axis.guide = TBounds{DrawnAt(line, parent.ClientWidth()), 0, 1, parent.ClientHeight()};
  } else {
    axis.guide = TBounds{0, DrawnAt(line, parent.ClientHeight()), parent.ClientWidth(), 1};
  }
}

void AlignmentGuides::HideGuide(Axis& axis) { axis.guide.reset(); }

void AlignmentGuides::DrawGuides() {
  const TWinControl* parent = parent_;
  if (!parent) return;
  MarkLayer* layer = context_.MarksOver(*parent);
  if (!layer) return;
  // The guides lie in the parent's client area, which the form's layer reaches by its offset.
  const TPoint origin = layer->Form()->ScreenToClient(parent->ClientToScreen({0, 0}));
  std::vector<Mark> marks;
  for (const Axis* axis : {&vertical_, &horizontal_}) {
    if (!axis->guide) continue;
    const TBounds& guide = *axis->guide;
    marks.push_back({Mark::Kind::Fill,
                     {Saturated(0LL + guide.left + origin.x), Saturated(0LL + guide.top + origin.y),
                      guide.width, guide.height},
                     kGuideColor,
                     {}});
  }
  SetMarks(*layer, MarkGroup::Guides, std::move(marks));
}
