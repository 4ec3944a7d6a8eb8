#include "LayoutRecord.h"

#include "rtl/NumberText.h"

using namespace formlib;

namespace {

constexpr TFontStyles kStyleOfCode[] = {0, fsBold, fsItalic, fsUnderline, fsStrikeOut};

// Drops everything up to and including the first comma; without a comma, nothing.
void CutField(std::string_view& rest) {
  const size_t comma = rest.find(',');
  if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
}

// Converts the text before the first comma (the empty text when there is none), then cuts.
int TakeField(std::string_view& rest) {
  const size_t comma = rest.find(',');
  const int value =
      StrToInt(comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma));
  CutField(rest);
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

std::string FormatLayoutRecord(const LayoutRecord& record) {
  return "FontStyle," + IntToStr(record.style_code) + ",FontSize," + IntToStr(record.font_size) +
         ",Left," + IntToStr(record.left) + ",Top," + IntToStr(record.top) + ",Width," +
         IntToStr(record.width) + ",Height," + IntToStr(record.height);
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
  height = StrToInt(rest);
}
