#pragma once

// Arithmetic done in 64 bits and brought back into int: a coordinate, a step or a scaled size
// that would run past the range of int stops at its end instead of overflowing. The model keeps
// values of any size (a control far off the screen), so every sum of two of them goes through
// here.

#include <algorithm>
#include <climits>

namespace formlib {

constexpr int Saturated(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace formlib
