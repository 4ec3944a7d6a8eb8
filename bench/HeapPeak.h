#pragma once

// The most memory the program held through operator new since a mark: HeapPeak.cpp replaces the
// global operator new and delete of the executable it is linked into, and counts the bytes of
// each block (as malloc sized it) while it lives.

#include <cstddef>

namespace heap_peak {

// Starts a new peak at the bytes held now.
void Mark();
// The most bytes held at once since the last Mark, less those held at the Mark.
std::size_t PeakSinceMark();

}  // namespace heap_peak
