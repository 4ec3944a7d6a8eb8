#include "rtl/NumberText.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>

#include "rtl/Exception.h"

namespace formlib {
namespace {

// The largest magnitude of a signed 32-bit value (that of -2147483648).
constexpr std::int64_t kMagnitudeLimit = 2147483648LL;

// The digit's value in base 10 or 16, or -1 when c is not a digit of the base.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (base == 16 && c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (base == 16 && c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Length of the hexadecimal prefix at the start of digits, or 0 when the number is decimal.
std::size_t HexPrefixLength(std::string_view digits) {
  const auto is_x = [](char c) { return c == 'x' || c == 'X'; };
  if (digits.size() >= 2 && digits[0] == '0' && is_x(digits[1])) {
    return 2;
  }
  if (!digits.empty() && (digits[0] == '$' || is_x(digits[0]))) {
    return 1;
  }
  return 0;
}

// Reads the number as one walk over the text; nothing is allocated, nothing thrown.
std::optional<int> ParseInteger(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) {
    ++position;
  }
  if (position == text.size()) {
    return std::nullopt;
  }
  const bool negative = text[position] == '-';
  if (negative || text[position] == '+') {
    ++position;
  }
  const std::size_t prefix = HexPrefixLength(text.substr(position));
  position += prefix;
  const int base = prefix == 0 ? 10 : 16;
  if (position == text.size()) {
    return std::nullopt;
  }
  // Accumulation stops once past kMagnitudeLimit, out of range whatever follows, so that long
  // digit strings neither overflow nor are walked to their end.
  std::int64_t magnitude = 0;
  for (; position < text.size() && magnitude <= kMagnitudeLimit; ++position) {
    const int digit = DigitValue(text[position], base);
    if (digit < 0) {
      return std::nullopt;
    }
    magnitude = magnitude * base + digit;
  }
  if (magnitude > (negative ? kMagnitudeLimit : kMagnitudeLimit - 1)) {
    return std::nullopt;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

int StrToInt(std::string_view text) {
  const std::optional<int> value = ParseInteger(text);
  if (!value) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  return *value;
}

std::string IntToStr(long long value) {
  char buffer[24];
  const std::to_chars_result result = std::to_chars(std::begin(buffer), std::end(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace formlib
