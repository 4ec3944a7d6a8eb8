// Parses any bytes as a layout record. A record that does not parse may only raise the library's
// exceptions; one that parses is written again and must read back as the same six numbers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/files/LayoutRecord.h"
#include "rtl/Exception.h"

namespace {

using Numbers = std::array<int, 6>;

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

Numbers Parse(std::string_view text) {
  Numbers numbers{};
  ParseLayoutRecordText(text, numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                        numbers[5]);
  return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Numbers numbers;
  try {
    numbers = Parse(text);
  } catch (const formlib::Exception&) {
    return 0;
  }
  const std::string written =
      FormatLayoutRecord({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]});
  Require(Parse(written) == numbers, "a written record reads back as the same numbers");
  const int code = StyleCodeOf(FontStyleOfCode(numbers[0]));
  Require(code == (numbers[0] >= 1 && numbers[0] <= 4 ? numbers[0] : 0),
          "a style code outside 1 to 4 means no style");
  return 0;
}
