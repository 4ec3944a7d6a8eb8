#pragma once

#include <utility>

#include "rtl/FileCalls.h"

namespace formlib {

// An open file descriptor, owned: closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() { Reset(-1); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return descriptor_; }

  // Closes the descriptor held, if any, and holds `descriptor` instead.
  void Reset(int descriptor) {
    if (descriptor_ >= 0) {
      file_calls::Close(descriptor_);
    }
    descriptor_ = descriptor;
  }

  // Closes now, reporting whether the close succeeded (a write error can surface here).
  bool Close() {
    const int descriptor = std::exchange(descriptor_, -1);
    return file_calls::Close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

}  // namespace formlib
