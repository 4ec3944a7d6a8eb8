/*
 * Turns a control's bounds into marks: eight hollow squares, four filled lines that form a frame,
 * or one tag placed beside the control. The functions keep no state and draw nothing; the caller
 * hands the marks to a layer. Positions are computed in long long and pass through Saturated on
 * the way into a TBounds.
 */
#include "editor/marks/MarkShapes.h"

#include <algorithm>
#include <array>

#include "editor/marks/HandlePlaces.h"
#include "rtl/Saturated.h"

using namespace formlib;

namespace {

// A blue that stands apart from the magenta of the snapping guides and from a form's grey.
constexpr TColor kOutlineColor = 0xD77800;
// The pale yellow of a tooltip.
constexpr TColor kTagColor = 0xE1FFFF;

// `start` moved so that `length` fits in [0, extent) where it can; a box longer than the
// extent starts at 0.
long long Within(long long start, long long length, long long extent) {
  // The max comes last, so 0 wins when the box is too long: in an extent of 100, start 90 gives 80
  // for length 20, but 0 for length 120.
  return std::max(0LL, std::min(start, extent - length));
}

}  // namespace

std::vector<Mark> HollowHandleMarks(const TBounds& control) {
  std::vector<Mark> marks;
  marks.reserve(kHandleCount);
  for (const TPoint& place : HandlePlaces(control)) {
    marks.push_back(
        {Mark::Kind::Hollow, {place.x, place.y, kHandleSize, kHandleSize}, clBlack, {}});
  }
  return marks;
}

std::vector<Mark> OutlineMarks(const TBounds& control) {
  const long long left = 0LL + control.left - kOutlineThickness;
  const long long top = 0LL + control.top - kOutlineThickness;
  // With left 10 and width 40 the frame starts at 8 and is 44 wide, so its right line starts at
  // 50, where the control ends.
  const long long width = 0LL + control.width + 2 * kOutlineThickness;
  const long long height = 0LL + control.height + 2 * kOutlineThickness;
  const std::array<TBounds, 4> lines{{
      {Saturated(left), Saturated(top), Saturated(width), kOutlineThickness},
      {Saturated(left), Saturated(top + height - kOutlineThickness), Saturated(width),
       kOutlineThickness},
      {Saturated(left), Saturated(top), kOutlineThickness, Saturated(height)},
      {Saturated(left + width - kOutlineThickness), Saturated(top), kOutlineThickness,
       Saturated(height)},
  }};
  std::vector<Mark> marks;
  for (const TBounds& line : lines) marks.push_back({Mark::Kind::Fill, line, kOutlineColor, {}});
  return marks;
}

Mark TagBeside(const TBounds& control, std::string text, TSize text_size, int client_width,
               int client_height) {
  const long long width = 0LL + text_size.cx + 2 * kTagPadding;
  const long long height = 0LL + text_size.cy + 2 * kTagPadding;
  const long long below = 0LL + control.top + control.height + kTagGap;
  const long long above = 0LL + control.top - kTagGap - height;
  // Below is also taken when there is no room above. With top 10, height 80, a tag 20 high and a
  // client height of 100, below is 94 and above is -14; Within then moves the tag up to 80, over
  // the control.
  const long long top = below + height <= client_height || above < 0 ? below : above;
  return {Mark::Kind::Tag,
          {Saturated(Within(control.left, width, client_width)),
           Saturated(Within(top, height, client_height)), Saturated(width), Saturated(height)},
          kTagColor,
          std::move(text)};
}
