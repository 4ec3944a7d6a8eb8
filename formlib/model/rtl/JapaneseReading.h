#pragma once

#include <string_view>

namespace formlib {

// Whether bytes that read both as UTF-8 and in the Windows Japanese code page (CP932) are more
// likely a Japanese user's text in the code page, as the Windows version on a Japanese system
// reads every file without a mark. Both readings are scored, character by character, by how
// likely such a user's file holds them:
//  - UTF-8: Japanese script scores 2; Latin letters with accents and common symbols 1, or 2
//    next to an ASCII letter or digit (as in "Café", "45°"); anything else (Cyrillic, Greek,
//    control characters) -1;
//  - the code page: kana, full-width letters and digits, and the common kanji (JIS level 1)
//    score 2; its punctuation and half-width katakana 1, but a half-width katakana next to an
//    ASCII letter or digit -1 (that is an accented letter read wrongly); the rarer kanji, whose
//    byte pairs UTF-8's Japanese mostly makes, and the rest -1.
// The code page wins only with the higher score, so that a tie keeps a hand-written UTF-8 file.
// Both readings must be valid.
bool JapaneseCodePageIsLikelier(std::string_view bytes);

}  // namespace formlib
