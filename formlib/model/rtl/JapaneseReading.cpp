/*
 * Scores a byte string twice, once decoded as UTF-8 and once as CP932, and reports whether the
 * second score is strictly higher. Each scorer walks the bytes once from the front and adds a
 * small weight per character; ASCII characters weigh nothing, so plain ASCII text ties at 0 and
 * stays UTF-8. Neither walk validates its input: ill-formed bytes give a meaningless score, though
 * no read goes past the end.
 */
#include "rtl/JapaneseReading.h"

#include <cstddef>

namespace formlib {
namespace {

bool IsAsciiAlphanumeric(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

// Whether the byte before `begin` or the one at `end` is an ASCII letter or digit.
bool NextToAsciiAlphanumeric(std::string_view bytes, std::size_t begin, std::size_t end) {
  return (begin > 0 && IsAsciiAlphanumeric(static_cast<unsigned char>(bytes[begin - 1]))) ||
         (end < bytes.size() && IsAsciiAlphanumeric(static_cast<unsigned char>(bytes[end])));
}

int Utf8CharacterScore(char32_t character, bool next_to_alphanumeric) {
  const bool japanese = (character >= 0x3000 && character <= 0x30FF) ||
                        (character >= 0x3400 && character <= 0x4DBF) ||
                        (character >= 0x4E00 && character <= 0x9FFF) ||
                        (character >= 0xFF00 && character <= 0xFFEF);
  if (japanese) return 2;
  const bool latin_or_symbol =
      (character >= 0x00A0 && character <= 0x024F) || (character >= 0x2000 && character <= 0x214F);
  if (latin_or_symbol) return next_to_alphanumeric ? 2 : 1;
  return -1;
}

int Utf8Score(std::string_view bytes) {
  int score = 0;
  for (std::size_t position = 0; position < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[position]);
    if (lead < 0x80) {
      ++position;
      continue;
    }
    // The lead byte sets the length and how many of its own bits count: E3 gives 3, and 0x7F >> 3
    // = 0x0F keeps its low four, so E3 81 82 becomes 0x3042 and scores 2.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t character = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length && position + i < bytes.size(); ++i) {
      character = (character << 6) | (static_cast<unsigned char>(bytes[position + i]) & 0x3Fu);
    }
    score +=
        Utf8CharacterScore(character, NextToAsciiAlphanumeric(bytes, position, position + length));
    position += length;
  }
  return score;
}

bool IsCodePageLead(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int CodePagePairScore(unsigned char lead, unsigned char trail) {
  const unsigned pair = lead << 8 | trail;
  if (lead == 0x81) return 1;                      // punctuation and symbols
  if (lead == 0x82) return 2;                      // full-width digits, letters, hiragana
  if (pair >= 0x8340 && pair <= 0x8396) return 2;  // katakana
  if (pair >= 0x889F && pair <= 0x9872) return 2;  // JIS level 1 kanji
  return -1;
}

int CodePageScore(std::string_view bytes) {
  int score = 0;
  for (std::size_t position = 0; position < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[position]);
    // A lead byte that ends the text has no pair; it falls through to the single-byte cases and
    // costs 1.
    if (IsCodePageLead(byte) && position + 1 < bytes.size()) {
      score += CodePagePairScore(byte, static_cast<unsigned char>(bytes[position + 1]));
      position += 2;
      continue;
    }
    if (byte >= 0xA1 && byte <= 0xDF) {  // half-width katakana
      score += NextToAsciiAlphanumeric(bytes, position, position + 1) ? -1 : 1;
    } else if (byte >= 0x80) {
      score -= 1;
    }
    ++position;
  }
  return score;
}

}  // namespace

// "Café" in UTF-8 ends in C3 A9. As UTF-8 that is one accented letter beside an "f", 2; as
// half-width katakana, C3 beside the "f" gives -1 and A9 gives 1, together 0, so the answer is
// false.
bool JapaneseCodePageIsLikelier(std::string_view bytes) {
  return CodePageScore(bytes) > Utf8Score(bytes);
}

}  // namespace formlib
