#include "editor/files/LayoutRecord.h"

#include <optional>
#include <utility>

#include "rtl/NumberText.h"

using namespace formlib;

namespace {

constexpr TFontStyles kStyleOfCode[] = {0, fsBold, fsItalic, fsUnderline, fsStrikeOut};

// The position of the first comma, or npos. A loop: fields are a few characters long, shorter
// than a call of memchr pays for.
size_t FindComma(std::string_view text) {
  for (size_t position = 0; position < text.size(); ++position) {
    if (text[position] == ',') return position;
  }
  return std::string_view::npos;
}

// Whether the text starts with the keyword and a comma. A loop, as memcmp costs more than these
// few letters.
bool StartsWithField(std::string_view text, std::string_view keyword) {
  if (text.size() <= keyword.size() || text[keyword.size()] != ',') return false;
  for (size_t i = 0; i < keyword.size(); ++i) {
    if (text[i] != keyword[i]) return false;
  }
  return true;
}

// Drops everything up to and including the first comma; without a comma, nothing. The keyword
// Save writes there, and its comma, are passed over without a search.
void CutField(std::string_view& rest, std::string_view keyword) {
  if (StartsWithField(rest, keyword)) {
    rest.remove_prefix(keyword.size() + 1);
    return;
  }
  const size_t comma = FindComma(rest);
  if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
}

// A number at the start of a text in the form Save writes: an optional minus sign and one to
// nine decimal digits (too few to overflow), which StrToInt reads the same way.
struct PlainNumber {
  int value;
  size_t length;  // of the sign and digits
};

std::optional<PlainNumber> PlainNumberAt(std::string_view text) {
  const size_t first_digit = text.starts_with('-') ? 1 : 0;
  size_t position = first_digit;
  int magnitude = 0;
  for (; position < text.size() && position - first_digit < 9; ++position) {
    const char c = text[position];
    if (c < '0' || c > '9') break;
    magnitude = magnitude * 10 + (c - '0');
  }
  if (position == first_digit) return std::nullopt;
  return PlainNumber{first_digit == 1 ? -magnitude : magnitude, position};
}

// A whole field's number: the plain form read at once, anything else by StrToInt with its checks.
int FieldValue(std::string_view field) {
  const std::optional<PlainNumber> plain = PlainNumberAt(field);
  return plain && plain->length == field.size() ? plain->value : StrToInt(field);
}

// Converts the text before the first comma (the empty text when there is none), then cuts. A
// plain number followed by its comma is read in the one pass.
int TakeField(std::string_view& rest) {
  const std::optional<PlainNumber> plain = PlainNumberAt(rest);
  if (plain && plain->length < rest.size() && rest[plain->length] == ',') {
    rest.remove_prefix(plain->length + 1);
    return plain->value;
  }
  const size_t comma = FindComma(rest);
  if (comma == std::string_view::npos) return StrToInt(std::string_view());
  const int value = StrToInt(rest.substr(0, comma));
  rest.remove_prefix(comma + 1);
  return value;
}

}  // namespace

int StyleCodeOf(TFontStyles style) {
  for (int code = 1; code <= 4; ++code) {
    if (style == kStyleOfCode[code]) return code;
  }
  return 0;
}

TFontStyles FontStyleOfCode(int code) { return code >= 1 && code <= 4 ? kStyleOfCode[code] : 0; }

// Built in one buffer: a chain of + would make a string per step.
std::string FormatLayoutRecord(const LayoutRecord& record) {
  const std::pair<std::string_view, int> fields[] = {
      {"FontStyle,", record.style_code}, {",FontSize,", record.font_size},
      {",Left,", record.left},           {",Top,", record.top},
      {",Width,", record.width},         {",Height,", record.height}};
  std::string text;
  text.reserve(80);
  for (const auto& [keyword, number] : fields) {
    text += keyword;
    text += IntToStr(number);
  }
  return text;
}

void ParseLayoutRecordText(std::string_view text, int& style, int& size, int& left, int& top,
                           int& width, int& height) {
  std::string_view rest = text;
  CutField(rest, "FontStyle");
  style = TakeField(rest);
  CutField(rest, "FontSize");
  size = TakeField(rest);
  CutField(rest, "Left");
  left = TakeField(rest);
  CutField(rest, "Top");
  top = TakeField(rest);
  CutField(rest, "Width");
  width = TakeField(rest);
  CutField(rest, "Height");
  height = FieldValue(rest);
}
