#include "LayoutRecord.h"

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

// Drops everything up to and including the first comma; without a comma, nothing.
void CutField(std::string_view& rest) {
  const size_t comma = FindComma(rest);
  if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
}

// The value of a field that is at most nine decimal digits with an optional minus sign, the
// form Save writes, which StrToInt reads the same way; nullopt for any other field.
std::optional<int> PlainDecimal(std::string_view field) {
  const bool negative = field.starts_with('-');
  const std::string_view digits = field.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// A field's number: the plain form read at once, anything else by StrToInt with its checks.
int FieldValue(std::string_view field) {
  const std::optional<int> plain = PlainDecimal(field);
  return plain ? *plain : StrToInt(field);
}

// Converts the text before the first comma (the empty text when there is none), then cuts.
int TakeField(std::string_view& rest) {
  const size_t comma = FindComma(rest);
  if (comma == std::string_view::npos) return StrToInt(std::string_view());
  const int value = FieldValue(rest.substr(0, comma));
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
  CutField(rest);
  style = TakeField(rest);
  CutField(rest);
  size = TakeField(rest);
  CutField(rest);
  left = TakeField(rest);
  CutField(rest);
  top = TakeField(rest);
  CutField(rest);
  width = TakeField(rest);
  CutField(rest);
  height = FieldValue(rest);
}
