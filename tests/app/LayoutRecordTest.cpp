/*
 * Checks the conversion between a layout record's six integers and its comma-separated text, and
 * the mapping between font style sets and single style codes. Tables drive most tests: formatting
 * compares the exact text, while parsing goes through a helper that prefills the target and turns
 * a conversion error into its message. The prefill lets a test see both the message and which
 * numbers were stored before the failure. Values are read by position, so the order of the numbers
 * is shared by the sample record, the comparison helper and the expected rows.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>

#include "editor/files/LayoutRecord.h"
#include "rtl/Exception.h"

using namespace formlib;
using namespace std::string_literals;

namespace {

// Must stay in step with kStandardNumbers: the format test compares the two directly, and many
// parse rows are variations of this text that expect the same six numbers.
constexpr const char* kStandardRecord = "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height,24";
const LayoutRecord kStandardNumbers{1, 10, 41, 41, 73, 24};

// What a parse left in the six numbers it was given, all set to kUntouched beforehand.
constexpr int kUntouched = 777;

// The fill value is not the number in any field the tables parse, so finding it afterwards means
// that field was never assigned.
LayoutRecord Untouched() {
  return {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
}

// The six numbers in record order, for comparing and printing.
std::array<int, 6> Numbers(const LayoutRecord& r) {
  // An array brings element-wise equality and readable failure output. Its order matches the text,
  // so the index of a mismatch is also the position of the value in the record.
  return {r.style_code, r.font_size, r.left, r.top, r.width, r.height};
}

// Parses into a record prefilled with kUntouched; returns the conversion error's message, if any.
std::optional<std::string> Parse(std::string_view text, LayoutRecord& numbers) {
  // Refilling on each call is what lets callers pass an uninitialized record and still compare all
  // six fields after a failure.
  numbers = Untouched();
  try {
    // The fields go in as six separate references, so numbers converted before an exception stay
    // visible to the caller. Another exception type is not caught here and fails the test.
    ParseLayoutRecordText(text, numbers.style_code, numbers.font_size, numbers.left, numbers.top,
                          numbers.width, numbers.height);
  } catch (const EConvertError& error) {
    return error.Message();
  }
  // An empty optional means success, which keeps it distinct from an error whose message happens
  // to be empty.
  return std::nullopt;
}

// Building the string from the view keeps its full length, so a NUL inside the failing text is
// part of the expected message.
std::string NotAnInteger(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

}  // namespace

TEST(LayoutRecordTest, StyleCodeOfNamesExactlyOneStyle) {
  struct Case {
    TFontStyles style;
    int code;
  };
  // Combined styles expect 0, the same code as no style, rather than the code of one member: bold
  // with italic gives neither 1 nor 2.
  for (const Case& c :
       {Case{0, 0}, Case{fsBold, 1}, Case{fsItalic, 2}, Case{fsUnderline, 3}, Case{fsStrikeOut, 4},
        Case{fsBold | fsItalic, 0}, Case{fsUnderline | fsStrikeOut, 0},
        Case{fsBold | fsStrikeOut, 0}, Case{fsBold | fsItalic | fsUnderline | fsStrikeOut, 0}}) {
    EXPECT_EQ(StyleCodeOf(c.style), c.code) << "style " << c.style;
  }
}

TEST(LayoutRecordTest, FontStyleOfCodeGivesNoStyleOutsideOneToFour) {
  struct Case {
    int code;
    TFontStyles style;
  };
  // The codes just outside the range, 5 and -1, pin its edges; the integer limits would expose a
  // shift or table lookup done without a range check.
  for (const Case& c :
       {Case{0, 0}, Case{1, fsBold}, Case{2, fsItalic}, Case{3, fsUnderline}, Case{4, fsStrikeOut},
        Case{5, 0}, Case{-1, 0}, Case{8, 0}, Case{INT_MAX, 0}, Case{INT_MIN, 0}}) {
    EXPECT_EQ(FontStyleOfCode(c.code), c.style) << "code " << c.code;
  }
}

// The round trip holds only from the code's side. Starting from a style set it can lose
// information, since bold with italic becomes 0 and 0 becomes no style.
TEST(LayoutRecordTest, EveryCodeComesBackAsItself) {
  for (int code = 0; code <= 4; ++code) EXPECT_EQ(StyleCodeOf(FontStyleOfCode(code)), code);
}

TEST(LayoutRecordTest, FormatWritesTwelveFieldsWithoutBlanks) {
  struct Case {
    LayoutRecord numbers;
    const char* text;
  };
  // Negative numbers carry a plain minus and positive ones no plus sign. The limits row checks
  // that INT_MIN, whose magnitude does not fit in an int, is written in full.
  for (const Case& c : {
           Case{kStandardNumbers, kStandardRecord},
           Case{{0, 8, 25, 288, 464, 281},
                "FontStyle,0,FontSize,8,Left,25,Top,288,Width,464,Height,281"},
           Case{{0, 0, 0, 0, 0, 0}, "FontStyle,0,FontSize,0,Left,0,Top,0,Width,0,Height,0"},
           Case{{3, 12, -5, -120, 41, 16},
                "FontStyle,3,FontSize,12,Left,-5,Top,-120,Width,41,Height,16"},
           Case{{0, INT_MAX, INT_MIN, INT_MAX, INT_MIN, -1},
                "FontStyle,0,FontSize,2147483647,Left,-2147483648,Top,2147483647,"
                "Width,-2147483648,Height,-1"},
       }) {
    EXPECT_EQ(FormatLayoutRecord(c.numbers), c.text);
  }
}

TEST(LayoutRecordTest, FormattedRecordsParseBack) {
  for (const LayoutRecord& numbers :
       {kStandardNumbers, LayoutRecord{4, 72, -30, -1, 0, 1},
        LayoutRecord{0, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX}}) {
    LayoutRecord parsed;
    EXPECT_EQ(Parse(FormatLayoutRecord(numbers), parsed), std::nullopt);
    EXPECT_EQ(Numbers(parsed), Numbers(numbers));
  }
}

TEST(LayoutRecordTest, AcceptedRecords) {
  struct Case {
    const char* why;
    std::string text;
    LayoutRecord numbers;
  };
  // Keywords are skipped without being compared, so "Height,1" in first place still sets the style
  // code. Blanks and tabs before a number are accepted, and "$", "x" and "0x" in either case
  // introduce hexadecimal: $49 is 4*16+9 = 73 and x29 is 41. The style code is not limited to 0 to
  // 4 here; 9 is stored as it stands.
  const Case cases[] = {
      {"standard", kStandardRecord, kStandardNumbers},
      {"every keyword replaced by x", "x,1,x,10,x,41,x,41,x,73,x,24", kStandardNumbers},
      {"empty keywords", ",1,,10,,41,,41,,73,,24", kStandardNumbers},
      {"keywords in another order", "Height,1,Width,10,Top,41,Left,41,FontSize,73,FontStyle,24",
       kStandardNumbers},
      {"keywords with blanks and other characters", "Font Style;,1,=,10,[x],41,\t,41,\"\",73,é,24",
       kStandardNumbers},
      {"a blank after every comma",
       "FontStyle, 1, FontSize, 10, Left, 41, Top, 41, Width, 73, Height, 24", kStandardNumbers},
      {"several blanks and tabs after commas",
       "FontStyle,  1,FontSize,\t10,Left, \t41,Top,41,"
       "Width,73,Height,   24",
       kStandardNumbers},
      {"signs",
       "FontStyle,+1,FontSize,+10,Left,-41,Top,-0,Width,73,Height,-24",
       {1, 10, -41, 0, 73, -24}},
      {"leading zeros", "FontStyle,01,FontSize,0010,Left,41,Top,41,Width,73,Height,024",
       kStandardNumbers},
      {"hexadecimal numbers", "FontStyle,$1,FontSize,0xA,Left,x29,Top,0X29,Width,$49,Height,X18",
       kStandardNumbers},
      {"the 32-bit limits",
       "FontStyle,2147483647,FontSize,-2147483648,Left,0,Top,0,Width,$7FFFFFFF,Height,-2147483648",
       {INT_MAX, INT_MIN, 0, 0, INT_MAX, INT_MIN}},
      {"a style code outside 0 to 4",
       "FontStyle,9,FontSize,10,Left,41,Top,41,Width,73,Height,24",
       {9, 10, 41, 41, 73, 24}},
  };
  // The expectations are non-fatal, so one bad row does not hide the later ones, and the row's
  // description identifies it.
  for (const Case& c : cases) {
    LayoutRecord parsed;
    EXPECT_EQ(Parse(c.text, parsed), std::nullopt) << c.why;
    EXPECT_EQ(Numbers(parsed), Numbers(c.numbers)) << c.why;
  }
}

// A failure names the text it could not convert and leaves the numbers after it as they were.
TEST(LayoutRecordTest, RejectedRecordsNameTheFailingTextAndKeepTheLaterNumbers) {
  constexpr int U = kUntouched;
  struct Case {
    const char* why;
    // A std::string rather than a character pointer, because the NUL row would otherwise end at
    // its embedded zero byte.
    std::string text;
    std::string failing_text;
    LayoutRecord numbers;
  };
  // The first five values need a comma after them: a record ending in "Width,73" reports empty
  // text and leaves the width unset. The height instead takes the whole remainder, hence
  // "24,Extra,5", or "Height" when no comma follows that keyword. Without keywords, 1 is skipped
  // as one, 10 becomes the style and 41 the font size, then the left value fails. The row with
  // 4294967337, which is 2^32 + 41, catches wrapping to 32 bits, as that would yield a plausible
  // 41.
  const Case cases[] = {
      {"empty record", "", "", {U, U, U, U, U, U}},
      {"the default of a missing entry", "NULL", "", {U, U, U, U, U, U}},
      {"keyword only", "FontStyle", "", {U, U, U, U, U, U}},
      {"empty style",
       "FontStyle,,FontSize,10,Left,41,Top,41,Width,73,Height,24",
       "",
       {U, U, U, U, U, U}},
      {"empty left",
       "FontStyle,1,FontSize,10,Left,,Top,41,Width,73,Height,24",
       "",
       {1, 10, U, U, U, U}},
      {"empty height",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height,",
       "",
       {1, 10, 41, 41, 73, U}},
      {"no height field",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height",
       "Height",
       {1, 10, 41, 41, 73, U}},
      {"ten fields", "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73", "", {1, 10, 41, 41, U, U}},
      {"no keywords", "1,10,41,41,73,24", "", {10, 41, U, U, U, U}},
      {"a blank before a comma",
       "FontStyle,1 ,FontSize,10,Left,41,Top,41,Width,73,Height,24",
       "1 ",
       {U, U, U, U, U, U}},
      {"a blank before the width's comma",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73 ,Height,24",
       "73 ",
       {1, 10, 41, 41, U, U}},
      {"a blank after the height",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height,24 ",
       "24 ",
       {1, 10, 41, 41, 73, U}},
      {"letters",
       "FontStyle,1,FontSize,ten,Left,41,Top,41,Width,73,Height,24",
       "ten",
       {1, U, U, U, U, U}},
      {"letters after digits",
       "FontStyle,1,FontSize,10,Left,4l,Top,41,Width,73,Height,24",
       "4l",
       {1, 10, U, U, U, U}},
      {"a decimal point",
       "FontStyle,1,FontSize,10.5,Left,41,Top,41,Width,73,Height,24",
       "10.5",
       {1, U, U, U, U, U}},
      {"a sign alone",
       "FontStyle,-,FontSize,10,Left,41,Top,41,Width,73,Height,24",
       "-",
       {U, U, U, U, U, U}},
      {"a blank between sign and digits",
       "FontStyle,1,FontSize,10,Left,- 41,Top,41,Width,73,Height,24",
       "- 41",
       {1, 10, U, U, U, U}},
      {"a field after the height",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height,24,Extra,5",
       "24,Extra,5",
       {1, 10, 41, 41, 73, U}},
      {"a comma after the height",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height,24,",
       "24,",
       {1, 10, 41, 41, 73, U}},
      {"one past the largest value",
       "FontStyle,1,FontSize,10,Left,2147483648,Top,41,Width,73,Height,24",
       "2147483648",
       {1, 10, U, U, U, U}},
      {"one past the smallest value",
       "FontStyle,1,FontSize,10,Left,41,Top,-2147483649,Width,73,Height,24",
       "-2147483649",
       {1, 10, 41, U, U, U}},
      {"a 64-bit value",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,4294967337,Height,24",
       "4294967337",
       {1, 10, 41, 41, U, U}},
      {"twenty digits",
       "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height,99999999999999999999",
       "99999999999999999999",
       {1, 10, 41, 41, 73, U}},
      {"a hexadecimal value past 32 bits",
       "FontStyle,$100000000,FontSize,10,Left,41,Top,41,Width,73,Height,24",
       "$100000000",
       {U, U, U, U, U, U}},
      {"a NUL byte",
       "FontStyle,1,FontSize,1\0,Left,41,Top,41,Width,73,Height,24"s,
       "1\0"s,
       {1, U, U, U, U, U}},
      {"a full-width digit",
       "FontStyle,1,FontSize,１０,Left,41,Top,41,Width,73,Height,24",
       "１０",
       {1, U, U, U, U, U}},
  };
  for (const Case& c : cases) {
    LayoutRecord parsed;
    // Comparing the whole message also proves that an error occurred, since a successful parse
    // returns no value.
    EXPECT_EQ(Parse(c.text, parsed), NotAnInteger(c.failing_text)) << c.why;
    EXPECT_EQ(Numbers(parsed), Numbers(c.numbers)) << c.why;
  }
}

// Height is the last value, so the five before it must already be stored when the ten million
// digits overflow. The exact comparison also rules out a shortened message.
TEST(LayoutRecordTest, ALongRecordFailsWithItsWholeText) {
  // NOLINTNEXTLINE(bugprone-string-constructor): a number of 10 MB is the point
  const std::string digits(10'000'000, '7');
  const std::string text = "FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height," + digits;
  LayoutRecord parsed;
  EXPECT_EQ(Parse(text, parsed), NotAnInteger(digits));
  EXPECT_EQ(Numbers(parsed), Numbers({1, 10, 41, 41, 73, kUntouched}));
}
