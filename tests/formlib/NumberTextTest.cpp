/*
 * Checks the conversions between integers and text in both directions. StrToInt is run over tables
 * of text it must accept and text it must refuse with EConvertError, with pairs on either side of
 * the 32-bit limits. IntToStr takes a long long, so its table goes on to the 64-bit limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "rtl/Exception.h"
#include "rtl/NumberText.h"

namespace formlib {
namespace {

// Leading spaces and tabs, one sign and leading zeros are allowed, and "$", "x" or "0x" starts
// hexadecimal in either case. "0XaBc" is 10 * 256 + 11 * 16 + 12 = 2748. The sign counts in the
// range check: "-$80000000" is INT_MIN, though "$80000000" is refused below.
TEST(NumberTextTest, StrToIntAcceptsDecimalAndHexadecimalText) {
  const struct {
    std::string text;
    int value;
  } cases[] = {
      {"0", 0},
      {"123", 123},
      {"007", 7},
      {"-0", 0},
      {"+5", 5},
      {"-42", -42},
      {"  17", 17},
      {"\t \t-17", -17},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"+2147483647", INT_MAX},
      {"000000000000000000000000000012", 12},
      {"$FF", 255},
      {"$ff", 255},
      {"x1A", 26},
      {"X1a", 26},
      {"0x10", 16},
      {"0XaBc", 0xABC},
      {"0x0", 0},
      {"$7FFFFFFF", INT_MAX},
      {"-$80000000", INT_MIN},
      {"-0x1", -1},
      {"+$10", 16},
      {" -x7fffffff", -INT_MAX},
      {"$000000000000000000000001", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: '" + c.text + "'");
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

// Blanks are refused after the number, and a newline on either side. The text with a null
// character is built with its length, as a plain literal would end at "1" and be valid.
TEST(NumberTextTest, StrToIntRejectsOtherTextWithTheWholeTextInTheMessage) {
  const std::string cases[] = {
      "",
      " ",
      "\t",
      "+",
      "-",
      "$",
      "x",
      "0x",
      " 0X",
      "-$",
      "12 ",
      "12\t",
      "1 2",
      "12a",
      "a",
      "- 1",
      "--1",
      "+-1",
      "1.0",
      "1e3",
      "1,000",
      "$-1",
      "0x-1",
      "$G",
      "0b1",
      "\n12",
      "12\n",
      "\xEF\xBC\x91",  // fullwidth digit one
      std::string("1\0", 2),
      "2147483648",
      "-2147483649",
      "99999999999999999999999999999999999999",
      "-99999999999999999999999999999999999999",
      "$80000000",
      "$FFFFFFFF",
      "0x100000000",
      "-$80000001",
      "$FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE("text: '" + text + "'");
    try {
      StrToInt(text);
      // Reached when StrToInt returns normally. It records a failure without throwing, so the
      // remaining texts are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
      EXPECT_STREQ(error.what(), error.Message().c_str());
    }
  }
}

// LLONG_MIN has no positive counterpart in a long long, so a conversion that negates first would
// overflow on it.
TEST(NumberTextTest, IntToStrWritesPlainDecimal) {
  const struct {
    long long value;
    std::string text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {1000, "1000"},
      {INT_MAX, "2147483647"},
      {INT_MIN, "-2147483648"},
      {LLONG_MAX, "9223372036854775807"},
      {LLONG_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntToStr(c.value), c.text);
  }
}

}  // namespace
}  // namespace formlib
