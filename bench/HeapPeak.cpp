/*
 * Adds each block's usable size to a shared atomic total on allocation and subtracts it on
 * release, raising the peak as the total grows.
 */
#include "HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> held_at_mark{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would pass for exhaustion below.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = held += malloc_usable_size(block);
  // A failed exchange reloads seen, so the loop ends once the peak is at least this total.
  for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  // The size must be read while the block is still allocated.
  held -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

namespace heap_peak {

void Mark() {
  held_at_mark = held.load();
  peak = held.load();
}

// With 1000 bytes held at the mark, then 1500, then 1200, this gives 500.
std::size_t PeakSinceMark() { return peak - held_at_mark; }

}  // namespace heap_peak
