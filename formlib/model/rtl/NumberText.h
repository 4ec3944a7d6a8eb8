#pragma once

#include <string>
#include <string_view>

namespace formlib {

// Reads a signed 32-bit integer: optional leading blanks (space, tab), an optional sign, then
// decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X". Anything else, or a
// value outside -2147483648..2147483647, throws EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);

// Decimal text of a value: '-' when negative, no leading zeros.
std::string IntToStr(long long value);

}  // namespace formlib
