#include "editor/commands/Arrangement.h"

#include <algorithm>
#include <numeric>

#include "rtl/Saturated.h"

using namespace formlib;

namespace {

// One axis of a control's bounds: where it starts and how long it is.
struct Span {
  long long start = 0;
  long long length = 0;
  long long End() const { return start + length; }
  // The centre as the grab handles take it: the half length truncated toward zero.
  long long Centre() const { return start + length / 2; }
};

Span Horizontal(const TBounds& bounds) { return {bounds.left, bounds.width}; }
Span Vertical(const TBounds& bounds) { return {bounds.top, bounds.height}; }

void SetStart(TBounds& bounds, bool horizontal, long long start) {
  (horizontal ? bounds.left : bounds.top) = Saturated(start);
}

// Where a span of `own` goes so that its edge or centre meets the focused span's.
long long AlignedStart(ArrangeCommand command, Span own, Span focus) {
  switch (command) {
    case ArrangeCommand::AlignRightEdges:
    case ArrangeCommand::AlignBottomEdges:
      return focus.End() - own.length;
    case ArrangeCommand::AlignCentresOnVerticalLine:
    case ArrangeCommand::AlignCentresOnHorizontalLine:
      return focus.Centre() - own.length / 2;
    default:
      return focus.start;
  }
}

bool IsHorizontal(ArrangeCommand command) {
  switch (command) {
    case ArrangeCommand::AlignLeftEdges:
    case ArrangeCommand::AlignRightEdges:
    case ArrangeCommand::AlignCentresOnVerticalLine:
    case ArrangeCommand::MakeSameWidth:
    case ArrangeCommand::DistributeAcross:
      return true;
    default:
      return false;
  }
}

// Spaces the controls along one axis: ordered by their start (ties in the given order), the
// first and the last stay, and the others follow one another with equal gaps between all
// neighbours. When the free room does not divide evenly, the first gaps get one extra pixel
// each; the gap is rounded down, so a negative one (overlapping controls) works the same way.
void Distribute(std::vector<TBounds>& result, bool horizontal) {
  const auto span_of = [&](std::size_t index) {
    return horizontal ? Horizontal(result[index]) : Vertical(result[index]);
  };
  std::vector<std::size_t> order(result.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::stable_sort(order, {}, [&](std::size_t index) { return span_of(index).start; });
  long long inner_lengths = 0;
  for (std::size_t i = 1; i + 1 < order.size(); ++i) inner_lengths += span_of(order[i]).length;
  const long long room = span_of(order.back()).start - span_of(order.front()).End() - inner_lengths;
  const auto gaps = static_cast<long long>(order.size() - 1);
  const long long quotient = room / gaps;
  const long long gap = room % gaps < 0 ? quotient - 1 : quotient;
  long long extra = room - gap * gaps;
  long long next = span_of(order.front()).End();
  for (std::size_t i = 1; i + 1 < order.size(); ++i) {
    next += gap + (extra > 0 ? 1 : 0);
    if (extra > 0) --extra;
    const long long length = span_of(order[i]).length;
    SetStart(result[order[i]], horizontal, next);
    next += length;
  }
}

}  // namespace

std::size_t MinimumControlsFor(ArrangeCommand command) {
  return command == ArrangeCommand::DistributeAcross || command == ArrangeCommand::DistributeDown
             ? 3
             : 2;
}

std::vector<TBounds> Arranged(ArrangeCommand command, std::span<const TBounds> bounds,
                              std::size_t focus) {
  std::vector<TBounds> result(bounds.begin(), bounds.end());
  if (result.size() < MinimumControlsFor(command) || focus >= result.size()) return result;
  const bool horizontal = IsHorizontal(command);
  const TBounds focused = result[focus];
  switch (command) {
    case ArrangeCommand::DistributeAcross:
    case ArrangeCommand::DistributeDown:
      Distribute(result, horizontal);
      break;
    case ArrangeCommand::MakeSameWidth:
      for (TBounds& own : result) own.width = focused.width;
      break;
    case ArrangeCommand::MakeSameHeight:
      for (TBounds& own : result) own.height = focused.height;
      break;
    default: {
      const Span focus_span = horizontal ? Horizontal(focused) : Vertical(focused);
      for (TBounds& own : result) {
        const Span own_span = horizontal ? Horizontal(own) : Vertical(own);
        SetStart(own, horizontal, AlignedStart(command, own_span, focus_span));
      }
    }
  }
  return result;
}
