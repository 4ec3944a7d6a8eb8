#include "core/BoxText.h"

#include <iostream>

namespace formlib {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// The most continuation bytes a UTF-8 sequence has.
constexpr std::size_t kMaxContinuationBytes = 3;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A cut at `at` moved back to the start of the sequence it falls in.
std::size_t CutBefore(std::string_view text, std::size_t at) {
  for (std::size_t cut = at; cut + kMaxContinuationBytes >= at && cut > 0; --cut) {
    if (!IsContinuationByte(text[cut])) return cut;
  }
  return at;
}

// A cut at `at` moved on past the sequence it falls in.
std::size_t CutAfter(std::string_view text, std::size_t at) {
  for (std::size_t cut = at; cut <= at + kMaxContinuationBytes && cut < text.size(); ++cut) {
    if (!IsContinuationByte(text[cut])) return cut;
  }
  return at;
}

}  // namespace

std::string BoxText(std::string_view text) {
  if (text.size() <= kMaxBoxTextSize) return std::string(text);
  std::cerr << text << '\n';
  const std::size_t kept = kMaxBoxTextSize - kEllipsis.size();
  std::string shown(text.substr(0, CutBefore(text, kept / 2)));
  shown += kEllipsis;
  shown += text.substr(CutAfter(text, text.size() - (kept - kept / 2)));
  return shown;
}

}  // namespace formlib
