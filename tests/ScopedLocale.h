#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

// LC_ALL set for the life of the object, then put back as it was.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* locale) {
    if (const char* value = ::getenv("LC_ALL")) saved_ = value;
    ::setenv("LC_ALL", locale, 1);
  }
  ~ScopedLocale() {
    if (saved_) {
      ::setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> saved_;
};
