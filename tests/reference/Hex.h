#pragma once

// The hex form of the differential test's questions and answers, shared by the program that
// asks (IniReferenceDiff.cpp) and the one that answers (ProfileReference.cpp).

#include <string>

// Two capital hex digits a byte; "-" for no bytes, so that every field has a word.
inline std::string ToHex(const std::string& bytes) {
  std::string hex;
  for (unsigned char c : bytes) {
    hex += "0123456789ABCDEF"[c >> 4];
    hex += "0123456789ABCDEF"[c & 15];
  }
  return hex.empty() ? "-" : hex;
}

inline std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}
