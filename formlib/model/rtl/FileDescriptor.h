#pragma once

#include <unistd.h>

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
  FileDescriptor(FileDescriptor&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    Reset(std::exchange(other.descriptor_, -1));
    return *this;
  }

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

// A descriptor opened with O_PATH, owned: closed when it goes. It names a file, a folder or a
// link and gives no access to contents, so its close loses nothing: it is closed directly, not
// among the calls a test makes fail.
class PathDescriptor {
 public:
  explicit PathDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~PathDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  PathDescriptor(const PathDescriptor&) = delete;
  PathDescriptor& operator=(const PathDescriptor&) = delete;
  PathDescriptor(PathDescriptor&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, -1)) {}
  PathDescriptor& operator=(PathDescriptor&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }

  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace formlib
