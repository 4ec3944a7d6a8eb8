#include "rtl/NumberText.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>

#include "rtl/Exception.h"

namespace formlib {
namespace {

// The largest magnitude of a signed 32-bit value (that of -2147483648). Accumulation stops one
// past it, so that long digit strings neither overflow nor are walked to their end.
constexpr std::int64_t kMagnitudeLimit = 2147483648LL;
constexpr std::int64_t kOverLimit = kMagnitudeLimit + 1;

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

// The magnitude of a non-empty digit string, or kOverLimit once it passes kMagnitudeLimit;
// nullopt when a character before that is not a digit of the base.
std::optional<std::int64_t> Magnitude(std::string_view digits, int base) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::int64_t magnitude = 0;
  for (char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) {
      return std::nullopt;
    }
    magnitude = magnitude * base + digit;
    if (magnitude > kMagnitudeLimit) {
      return kOverLimit;  // out of range whatever follows
    }
  }
  return magnitude;
}

std::optional<int> ParseInteger(std::string_view text) {
  // A plain loop: find_first_not_of costs a search of its set per character.
  std::size_t position = 0;
  while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) {
    ++position;
  }
  if (position == text.size()) {
    return std::nullopt;
  }
  bool negative = false;
  if (text[position] == '+' || text[position] == '-') {
    negative = text[position] == '-';
    ++position;
  }
  const std::string_view digits = text.substr(position);
  const std::size_t prefix = HexPrefixLength(digits);
  const std::optional<std::int64_t> magnitude =
      Magnitude(digits.substr(prefix), prefix == 0 ? 10 : 16);
  if (!magnitude || *magnitude > (negative ? kMagnitudeLimit : kMagnitudeLimit - 1)) {
    return std::nullopt;
  }
  return static_cast<int>(negative ? -*magnitude : *magnitude);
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
