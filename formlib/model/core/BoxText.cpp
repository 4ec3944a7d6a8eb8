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

// The text's start and end around an ellipsis, within max_size bytes; text is longer.
std::string Shortened(std::string_view text, std::size_t max_size) {
  const std::size_t kept = max_size - kEllipsis.size();
  std::string shown(text.substr(0, CutBefore(text, kept / 2)));
  shown += kEllipsis;
  shown += text.substr(CutAfter(text, text.size() - (kept - kept / 2)));
  return shown;
}

}  // namespace

std::string BoxText(std::string_view text) {
  if (text.size() <= kMaxBoxTextSize) return std::string(text);
  std::cerr << (text.size() <= kMaxErrorStreamTextSize ? std::string(text)
                                                       : Shortened(text, kMaxErrorStreamTextSize))
            << '\n';
  return Shortened(text, kMaxBoxTextSize);
}

}  // namespace formlib
