#pragma once

// Helpers for the summaries the benchmarks print after their tables: each figure beside its
// goal, and whether the goal is met.

#include <cstdio>
#include <string>

// One formatted line (printf format), as a string.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// "met" when `ratio` is within `goal`, else "MISSED".
inline const char* Verdict(double ratio, double goal) { return ratio <= goal ? "met" : "MISSED"; }
