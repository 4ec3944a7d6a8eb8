#pragma once

// CacheEvictor: stands for the other work a program does between two file operations. It writes
// to every cache line of a buffer half as large again as the processor's last-level cache, so
// that an operation timed after it finds none of its code's data, nor the file's bytes, in the
// caches, as a user's click on Load finds them; an operation run ten times in a row finds them
// warm from the run before. The kernel's page cache keeps the file: it is read from memory, as a
// file saved a moment ago is.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

class CacheEvictor {
 public:
  CacheEvictor() : buffer_(BufferBytes(), 0) {}

  void Evict() {
    for (std::size_t i = 0; i < buffer_.size(); i += kLineBytes) ++buffer_[i];
    benchmark::DoNotOptimize(buffer_.data());
    benchmark::ClobberMemory();
  }

 private:
  static constexpr std::size_t kLineBytes = 64;
  // Where the system does not say how large its caches are.
  static constexpr long kAssumedLastLevelBytes = 64L << 20;

  static std::size_t BufferBytes() {
    long last_level = ::sysconf(_SC_LEVEL3_CACHE_SIZE);
    if (last_level <= 0) last_level = ::sysconf(_SC_LEVEL2_CACHE_SIZE);
    if (last_level <= 0) last_level = kAssumedLastLevelBytes;
    return static_cast<std::size_t>(last_level) / 2 * 3;
  }

  std::vector<unsigned char> buffer_;
};
