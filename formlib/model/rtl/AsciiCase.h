#pragma once

namespace formlib {

// The character with an ASCII capital in lower case; every other byte as it is, so that UTF-8
// sequences pass through untouched.
inline char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace formlib
