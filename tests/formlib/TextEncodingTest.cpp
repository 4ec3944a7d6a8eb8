/*
 * Tests the conversion between the bytes of a text file and UTF-8 text, in both directions and for
 * whole files as well as single lines. DecodeTextFile picks the encoding from the bytes alone,
 * EncodeTextFile starts from a requested encoding and reports the one it used, and the round trip
 * tests feed the output of one to the other. DecodeLine and EncodeLine take the encoding as given
 * and do not switch to another. Many comparisons are made on hex, so that a failure shows the
 * exact bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "rtl/TextEncoding.h"

namespace formlib {
namespace {

using Encoding = TextFileEncoding;
using namespace std::string_literals;

const char* NameOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::Ascii:
      return "Ascii";
    case Encoding::Utf8:
      return "Utf8";
    case Encoding::Utf8WithMark:
      return "Utf8WithMark";
    case Encoding::Utf16LE:
      return "Utf16LE";
    case Encoding::Utf16BE:
      return "Utf16BE";
    case Encoding::ShiftJis:
      return "ShiftJis";
    case Encoding::Unknown:
      return "Unknown";
  }
  return "?";
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  // The bytes are taken as unsigned char because a negative char would index before the digits;
  // 0xE8 gives 14 and 8, thus "E8 ".
  for (unsigned char c : bytes) {
    hex += "0123456789ABCDEF"[c >> 4];
    hex += "0123456789ABCDEF"[c & 15];
    hex += ' ';
  }
  return hex;
}

// A leading mark decides and is removed, just once: of two UTF-8 marks the second stays in the
// text. In marked files a broken unit becomes U+FFFD, such as a lone surrogate or an odd last
// byte. Without a mark, bytes that fit neither UTF-8 nor the code page make the whole file Unknown
// and come back unchanged.
TEST(TextEncodingTest, DecodeTextFileDetectsTheEncodingAndKeepsUndecodableFiles) {
  const struct {
    std::string bytes;
    std::string text;
    Encoding encoding;
  } cases[] = {
      {"", "", Encoding::Ascii},
      {"key=value\r\n", "key=value\r\n", Encoding::Ascii},
      {"\xE8\xA1\xA8", "表", Encoding::Utf8},
      {"a\0b"s, "a\0b"s, Encoding::Ascii},
      {"\xEF\xBB\xBF"
       "a",
       "a", Encoding::Utf8WithMark},
      {"\xEF\xBB\xBF", "", Encoding::Utf8WithMark},
      {"\xEF\xBB\xBF\x80", "\xEF\xBF\xBD", Encoding::Utf8WithMark},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF", Encoding::Utf8WithMark},
      {"\xFF\xFE", "", Encoding::Utf16LE},
      {"\xFF\xFE"
       "a\0\x42\x30"s,
       "aあ", Encoding::Utf16LE},
      {"\xFF\xFE\x3D\xD8\x00\xDE"s, "😀", Encoding::Utf16LE},
      {"\xFF\xFE"
       "a\0"
       "b"s,
       "a\xEF\xBF\xBD", Encoding::Utf16LE},
      {"\xFF\xFE\x3D\xD8"
       "a\0"s,
       "\xEF\xBF\xBD"
       "a",
       Encoding::Utf16LE},
      {"\xFF\xFE\x00\xDE"s, "\xEF\xBF\xBD", Encoding::Utf16LE},
      {"\xFF\xFE\x3D\xD8", "\xEF\xBF\xBD", Encoding::Utf16LE},
      {"\xFE\xFF", "", Encoding::Utf16BE},
      {"\xFE\xFF\0a\x30\x42"s, "aあ", Encoding::Utf16BE},
      {"\xFE\xFF\xD8\x3D\xDE\x00"s, "😀", Encoding::Utf16BE},
      {"\xFE\xFF\xD8\x3D\0a\0"s,
       "\xEF\xBF\xBD"
       "a\xEF\xBF\xBD",
       Encoding::Utf16BE},
      {"\x82\xA0", "あ", Encoding::ShiftJis},
      {"\x95\x5C\x83\x5C\x83\x5D", "表ソゾ", Encoding::ShiftJis},
      {"\xB1\xB2", "ｱｲ", Encoding::ShiftJis},
      {"\\~\x82\xA0", "\\~あ", Encoding::ShiftJis},
      {"\x87\x40", "①", Encoding::ShiftJis},
      {"\x82\xA0\xFF", "\x82\xA0\xFF", Encoding::Unknown},
      {"\x82\xA0\x81", "\x82\xA0\x81", Encoding::Unknown},
      {"\x81\r\n\x82\xA0", "\x81\r\n\x82\xA0", Encoding::Unknown},
      {"\x80\xA0", "\x80\xA0", Encoding::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("bytes: " + Hex(c.bytes));
    const DecodedText decoded = DecodeTextFile(c.bytes);
    EXPECT_EQ(Hex(decoded.utf8), Hex(c.text));
    EXPECT_STREQ(NameOf(decoded.encoding), NameOf(c.encoding));
  }
}

// The returned encoding can differ from the requested one. Text that itself starts with U+FEFF
// gets a second mark in front and becomes Utf8WithMark, since a reader would otherwise strip the
// only one. Invalid UTF-8 in the input is written as U+FFFD.
TEST(TextEncodingTest, EncodeTextFileWritesTheEncodingOrFallsBackToUtf16) {
  const struct {
    std::string text;
    Encoding requested;
    std::string bytes;
    Encoding used;
  } cases[] = {
      {"a", Encoding::Utf8, "a", Encoding::Utf8},
      {"\xFF"
       "a",
       Encoding::Utf8,
       "\xEF\xBF\xBD"
       "a",
       Encoding::Utf8},
      {"\xEF\xBB\xBF"
       "a",
       Encoding::Utf8,
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a",
       Encoding::Utf8WithMark},
      {"a", Encoding::Utf8WithMark,
       "\xEF\xBB\xBF"
       "a",
       Encoding::Utf8WithMark},
      {"aあ", Encoding::Utf16LE,
       "\xFF\xFE"
       "a\0\x42\x30"s,
       Encoding::Utf16LE},
      {"😀", Encoding::Utf16LE, "\xFF\xFE\x3D\xD8\x00\xDE"s, Encoding::Utf16LE},
      {"a😀", Encoding::Utf16BE, "\xFE\xFF\0a\xD8\x3D\xDE\x00"s, Encoding::Utf16BE},
      {"表ソゾ", Encoding::ShiftJis, "\x95\x5C\x83\x5C\x83\x5D", Encoding::ShiftJis},
      {"\\ｱ", Encoding::ShiftJis, "\\\xB1", Encoding::ShiftJis},
      // Not in the code page: the whole text goes out as UTF-16LE, which Windows reads too.
      {"表😀", Encoding::ShiftJis, "\xFF\xFE\x68\x88\x3D\xD8\x00\xDE"s, Encoding::Utf16LE},
      // The code page would write U+00A5 as '\', which reads back as a backslash.
      {"表¥", Encoding::ShiftJis, "\xFF\xFE\x68\x88\xA5\x00"s, Encoding::Utf16LE},
      // A file of ASCII so far, or a new one, as the Windows version on a Japanese system
      // writes it: ASCII stays ASCII, Japanese goes into the code page, the rest into UTF-16LE.
      {"k=v", Encoding::Ascii, "k=v", Encoding::Ascii},
      {"k=表ｱ", Encoding::Ascii, "k=\x95\x5C\xB1", Encoding::ShiftJis},
      {"k=😀", Encoding::Ascii,
       "\xFF\xFE"
       "k\0=\0\x3D\xD8\x00\xDE"s,
       Encoding::Utf16LE},
      {"k=é", Encoding::Ascii,
       "\xFF\xFE"
       "k\0=\0\xE9\0"s,
       Encoding::Utf16LE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: " + c.text + " as " + NameOf(c.requested));
    const EncodedText encoded = EncodeTextFile(c.text, c.requested);
    EXPECT_EQ(Hex(encoded.bytes), Hex(c.bytes));
    EXPECT_STREQ(NameOf(encoded.encoding), NameOf(c.used));
  }
}

TEST(TextEncodingTest, EncodedTextDecodesToTheSameTextInEveryEncoding) {
  const std::string texts[] = {
      "",
      "[Section]\r\nkey=value\r\n",
      "表ソゾ=ｱｲｳ",
      "①髙∑―～∥－",
      "😀 and ¥ and \\ and ~",
      "\xEF\xBB\xBFstarts with a mark",
      "nul\0inside"s,
      "\xE2\x80\xA8\xEF\xBF\xBD",
  };
  for (const std::string& text : texts) {
    for (Encoding encoding : {Encoding::Ascii, Encoding::Utf8, Encoding::Utf8WithMark,
                              Encoding::Utf16LE, Encoding::ShiftJis}) {
      SCOPED_TRACE("text: " + text + " as " + NameOf(encoding));
      // The decoder is not told the encoding, so each output must be recognisable by itself. The
      // text with an emoji, asked for as ShiftJis, goes out as UTF-16LE with its mark and still
      // comes back whole.
      EXPECT_EQ(DecodeTextFile(EncodeTextFile(text, encoding).bytes).utf8, text);
    }
  }
}

TEST(TextEncodingTest, RandomBytesDecodeToValidUtf8OrAreKeptAsTheyAre) {
  // The seed is fixed and the engine's sequence is set by the C++ standard, so a failing round can
  // be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 64, '\0');
    for (char& c : bytes) {
      c = static_cast<char>(random() & 0xFF);
    }
    if (round % 3 == 1) {
      // Random bytes rarely begin with a mark, so every third round, from round 1 on, gets the
      // UTF-16LE one to exercise that decoder; the length may be odd.
      bytes.insert(0, "\xFF\xFE");
    }
    const DecodedText decoded = DecodeTextFile(bytes);
    if (decoded.encoding == Encoding::Unknown) {
      ASSERT_EQ(decoded.utf8, bytes);
    } else {
      ASSERT_TRUE(IsValidUtf8(decoded.utf8)) << Hex(bytes);
    }
    // Whatever was decoded must survive being saved in the encoding it was detected as, including
    // the raw bytes of an Unknown file.
    ASSERT_EQ(DecodeTextFile(EncodeTextFile(decoded.utf8, decoded.encoding).bytes).utf8,
              decoded.utf8)
        << Hex(bytes);
  }
}

// DetectTextFileEncoding is more lenient than DecodeTextFile: 82 A0 FF is ShiftJis here, while
// DecodeTextFile calls the same bytes Unknown and leaves them alone. Code that uses both must
// expect the two answers to differ.
TEST(TextEncodingTest, StrayBytesAmongJapaneseLeaveAFileInTheCodePage) {
  const struct {
    std::string bytes;
    Encoding encoding;
  } cases[] = {
      {"", Encoding::Ascii},
      {"\xE8\xA1\xA8", Encoding::Utf8},
      {"\xEF\xBB\xBF\xFF", Encoding::Utf8WithMark},
      {"\xFF\xFE\x00\xD8"s, Encoding::Utf16LE},
      {"\x95\x5C\x83\x5C", Encoding::ShiftJis},
      {"\x82\xA0\xFF", Encoding::ShiftJis},
      {"\x82\xA0\x81", Encoding::ShiftJis},
      {"\x81\r\n\x82\xA0", Encoding::ShiftJis},
      {"\x82\xA0\x80\xA0\xFD\xFE\x82\xA2\x82\xA4\x82\xA6", Encoding::ShiftJis},
      // No Japanese in the code page to go by: the stray bytes are read as bad UTF-8.
      {"a\xFF", Encoding::Unknown},
      {"\x80\xA0", Encoding::Unknown},
      {"\xE6\x96\xB0\xFF", Encoding::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(NameOf(DetectTextFileEncoding(c.bytes)), NameOf(c.encoding)) << Hex(c.bytes);
  }
}

// Bytes that read both as UTF-8 and in the Japanese code page are read as a Japanese user's
// file would be: in the code page, unless the UTF-8 reading is the likelier text.
TEST(TextEncodingTest, BytesThatAreBothUtf8AndTheCodePageAreDecidedAsJapanese) {
  const struct {
    std::string bytes;
    Encoding encoding;
    std::string text;
  } cases[] = {
      // Half-width katakana whose bytes pair up as UTF-8 of Cyrillic or Greek letters.
      {"k=\xD0\xBD", Encoding::ShiftJis, "k=ﾐｽ"},
      {"\xCF\xB2", Encoding::ShiftJis, "ﾏｲ"},
      {"[\xD0\xBD]\r\n\xCF\xB2=\xD0\xBD\xCF\xB2\r\n", Encoding::ShiftJis, "[ﾐｽ]\r\nﾏｲ=ﾐｽﾏｲ\r\n"},
      // A lone accented letter reads as half-width katakana too, as on Windows.
      {"k=\xC3\xA9", Encoding::ShiftJis, "k=ﾃｩ"},
      // Accented letters and symbols in words and numbers stay UTF-8.
      {"Caf\xC3\xA9", Encoding::Utf8, "Café"},
      {"Gr\xC3\xB6\xC3\x9F"
       "e",
       Encoding::Utf8, "Größe"},
      {"Men\xC3\xBC", Encoding::Utf8, "Menü"},
      {"45\xC2\xB0", Encoding::Utf8, "45°"},
      // Japanese in UTF-8, whose byte pairs are the code page's rarer kanji.
      {"\xE6\x97\xA5\xE6\x9C\xAC", Encoding::Utf8, "日本"},
      {"k=\xE3\x83\xA9\xE3\x83\x99\xE3\x83\xAB", Encoding::Utf8, "k=ラベル"},
  };
  // The surroundings decide, not the pair itself: C3 A9 after "k=" is read in the code page, but
  // after "Caf" as UTF-8. Both functions must agree on these inputs, as none of them holds a stray
  // byte.
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_STREQ(NameOf(DetectTextFileEncoding(c.bytes)), NameOf(c.encoding));
    const DecodedText decoded = DecodeTextFile(c.bytes);
    EXPECT_STREQ(NameOf(decoded.encoding), NameOf(c.encoding));
    EXPECT_EQ(decoded.utf8, c.text);
  }
}

// A line is decoded without looking for a mark, so EF BB BF stays as U+FEFF, and a bad byte
// becomes U+FFFD even for Unknown, where DecodeTextFile keeps the raw bytes of the file. A UTF-16
// line with an odd last byte ends in one U+FFFD.
TEST(TextEncodingTest, LinesDecodeAndEncodeOneAtATime) {
  const struct {
    std::string bytes;
    Encoding encoding;
    std::string text;
  } cases[] = {
      {"k=\x82\xA0\x80\xFF", Encoding::ShiftJis, "k=あ\uFFFD\uFFFD"},
      {"\x83", Encoding::ShiftJis, "\uFFFD"},
      {"\xED\x47", Encoding::ShiftJis, "昱"},
      {"a\0\x00\xD8"s, Encoding::Utf16LE, "a\uFFFD"},
      {"a\0b"s, Encoding::Utf16LE, "a\uFFFD"},
      {"\xE8\xA1\xA8\xFF", Encoding::Unknown, "表\uFFFD"},
      {"\xEF\xBB\xBF", Encoding::Utf8, "\uFEFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(Hex(DecodeLine(c.bytes, c.encoding)), Hex(c.text));
  }
  const struct {
    std::string text;
    Encoding encoding;
    std::optional<std::string> bytes;
  } encoded[] = {
      {"k=あ", Encoding::ShiftJis, "k=\x82\xA0"}, {"昱", Encoding::ShiftJis, "\xFA\x63"},
      {"😀", Encoding::ShiftJis, std::nullopt},    {"¥", Encoding::ShiftJis, std::nullopt},
      {"aあ", Encoding::Utf16LE, "a\0\x42\x30"s}, {"表", Encoding::Unknown, "\xE8\xA1\xA8"},
      {"\xFF", Encoding::Utf8, "\xEF\xBF\xBD"},
  };
  // EncodeLine yields nullopt for a character the code page lacks, where EncodeTextFile would
  // switch to UTF-16LE; a single line cannot change the encoding of its file. Reading and writing
  // are not exact inverses in bytes: 昱 is read from ED 47 above but written as FA 63.
  for (const auto& c : encoded) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncodeLine(c.text, c.encoding), c.bytes);
  }
}

// Every byte of a bad sequence gets its own U+FFFD: a surrogate written as ED A0 80 gives three,
// and F4 90 80 80, beyond U+10FFFF, gives four.
TEST(TextEncodingTest, ToValidUtf8ReplacesEachBadByte) {
  const struct {
    std::string text;
    std::string valid;
  } cases[] = {
      {"plain", "plain"},
      {"表", "表"},
      {"\xE8\xA1", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a\xC0\xAF"
       "b",
       "a\xEF\xBF\xBD\xEF\xBF\xBD"
       "b"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF0\x9F\x98\x80", "😀"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(ToValidUtf8(c.text)), Hex(c.valid)) << Hex(c.text);
    // Valid text is exactly the text that ToValidUtf8 leaves unchanged, so the table serves both
    // functions.
    EXPECT_EQ(IsValidUtf8(c.text), c.text == c.valid) << Hex(c.text);
  }
}

}  // namespace
}  // namespace formlib
