#pragma once

// Helpers for the summaries the benchmarks print after their tables: each figure beside its
// goal, and whether the goal is met.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// One formatted line (printf format), as a string.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// "met" when `ratio` is within `goal`, else "MISSED".
inline const char* Verdict(double ratio, double goal) { return ratio <= goal ? "met" : "MISSED"; }

// "PASS" when `ratio` is within `goal`, else "FAIL".
inline const char* PassOrFail(double ratio, double goal) { return ratio <= goal ? "PASS" : "FAIL"; }

// The middle of `values` (of an even count, the upper of the two middle ones); not empty.
inline double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
