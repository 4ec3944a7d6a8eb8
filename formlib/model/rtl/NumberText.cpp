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

std::optional<int> DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  if (value < 0) {
    return std::nullopt;
  }
  return value;
}

// Length of the hexadecimal prefix at the start of digits, or 0 when the number is decimal.
std::size_t HexPrefixLength(std::string_view digits) {
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    return 2;
  }
  if (digits.starts_with('$') || digits.starts_with('x') || digits.starts_with('X')) {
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
    const std::optional<int> digit = DigitValue(c, base);
    if (!digit) {
      return std::nullopt;
    }
    magnitude = magnitude * base + *digit;
    if (magnitude > kMagnitudeLimit) {
      return kOverLimit;  // out of range whatever follows
    }
  }
  return magnitude;
}

std::optional<int> ParseInteger(std::string_view text) {
  std::size_t position = text.find_first_not_of(" \t");
  if (position == std::string_view::npos) {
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
