/*
 * Computes text sizes in 64-bit integer arithmetic and caps them at INT_MAX, so results are exact
 * and the same on every platform.
 */
#include "TextMetric.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace formlib::headless {

namespace {

int Saturated(std::int64_t value) {
  return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

std::int64_t PixelSize(int font_size) {
  if (font_size <= 0) return 0;
  return (std::int64_t{font_size} * 120 + 36) / 72;
}

// UTF-8 continuation bytes (10xxxxxx) do not start a code point.
std::int64_t CodePoints(std::string_view line) {
  return std::count_if(line.begin(), line.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
}

}  // namespace

TSize MeasureTextWithFixedMetric(int font_size, std::string_view text) {
  std::int64_t widest = 0;
  std::int64_t lines = 1;
  for (size_t start = 0;; ++lines) {
    const size_t end = text.find('\n', start);
    // For the last line end is npos, and substr cuts the oversized count to what remains. An empty
    // text is one line of width 0.
    widest = std::max(widest, CodePoints(text.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const std::int64_t pixels = PixelSize(font_size);
  // Six code points at size 8 (13 pixels) give (1638 + 39) / 40 = 41 wide and (65 + 2) / 4 = 16
  // high.
  return {Saturated((widest * pixels * 21 + 39) / 40), Saturated(lines * ((pixels * 5 + 2) / 4))};
}

}  // namespace formlib::headless
