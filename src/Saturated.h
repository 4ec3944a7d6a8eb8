#pragma once

#include <algorithm>
#include <climits>

// Geometry arithmetic is done in 64 bits and brought back into int: a step or a drag that
// would run past the range of a coordinate stops at its end instead of overflowing.
inline int Saturated(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
