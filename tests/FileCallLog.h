#pragma once

// Watches the file-system calls of the file layer through its fault hook, and fails one of them.

#include <cerrno>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/FileCalls.h"

// For its lifetime, records the name of every file-system call the file layer makes and fails
// the call numbered `failing` (from 0), if any, with EIO; `before_each` runs before each call.
class FileCallLog {
 public:
  explicit FileCallLog(std::optional<std::size_t> failing = std::nullopt,
                       std::function<void(std::string_view)> before_each = {})
      : failing_(failing), before_each_(std::move(before_each)) {
    formlib::SetFileCallFault([this](std::string_view call) {
      if (before_each_) before_each_(call);
      calls_.emplace_back(call);
      return calls_.size() - 1 == failing_ ? EIO : 0;
    });
  }
  ~FileCallLog() { formlib::SetFileCallFault({}); }
  FileCallLog(const FileCallLog&) = delete;
  FileCallLog& operator=(const FileCallLog&) = delete;

  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  std::optional<std::size_t> failing_;
  std::function<void(std::string_view)> before_each_;
  std::vector<std::string> calls_;
};
