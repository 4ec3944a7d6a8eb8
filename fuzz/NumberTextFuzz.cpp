// Converts any bytes with StrToInt and checks the result against a reference built on
// std::from_chars: a text of the accepted form (leading blanks, a sign, decimal digits or
// hexadecimal digits after "$", "x" or "0x") within the signed 32-bit range gives that value;
// any other text throws EConvertError quoting it, and nothing else. A value read is written
// back by IntToStr as std::to_chars writes it and reads back as itself.

#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/Exception.h"
#include "rtl/NumberText.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool IsDigitOf(char c, int base) {
  if (c >= '0' && c <= '9') return true;
  return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// The value of text by the accepted form, or nullopt when StrToInt must refuse it.
std::optional<int> ReferenceValue(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  int base = 10;
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) {
      text.remove_prefix(prefix.size());
      base = 16;
      break;
    }
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!IsDigitOf(c, base)) return std::nullopt;
  }
  // The magnitude in 64 bits; from_chars reports a longer one as out of range, as it is.
  std::uint64_t magnitude = 0;
  const std::from_chars_result result =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  if (magnitude > limit) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<int>(negative ? -value : value);
}

void CheckStrToInt(std::string_view text) {
  const std::optional<int> expected = ReferenceValue(text);
  int value = 0;
  try {
    value = formlib::StrToInt(text);
  } catch (const formlib::EConvertError& error) {
    Require(!expected, "a text of the accepted form is read");
    Require(error.Message() == "'" + std::string(text) + "' is not a valid integer value",
            "the message quotes the whole text");
    return;
  }
  Require(expected.has_value(), "a text not of the accepted form is refused");
  Require(value == *expected, "the value is the reference value");
  const std::string written = formlib::IntToStr(value);
  Require(formlib::StrToInt(written) == value, "IntToStr(StrToInt(text)) reads back");
  const bool canonical = text == std::to_string(value);
  Require(!canonical || written == text, "a canonical decimal text is written as it was");
}

// The input's first eight bytes as a 64-bit value, written by IntToStr and by std::to_chars.
void CheckIntToStr(std::string_view bytes) {
  if (bytes.size() < sizeof(long long)) return;
  long long value = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  char buffer[24];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string written = formlib::IntToStr(value);
  Require(written == std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)),
          "IntToStr writes what std::to_chars writes");
  if (value >= INT_MIN && value <= INT_MAX) {
    Require(formlib::StrToInt(written) == value, "a 32-bit value's text reads back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckStrToInt(bytes);
  CheckIntToStr(bytes);
  return 0;
}
