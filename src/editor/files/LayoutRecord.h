#pragma once

// The layout record of one control in the layout file:
//   FontStyle,<code>,FontSize,<points>,Left,<x>,Top,<y>,Width,<w>,Height,<h>
// and the style code that stands for a font style: 1 bold, 2 italic, 3 underline, 4 strike-out,
// 0 for no style or for two or more together.

#include <string>
#include <string_view>

#include "core/Types.h"

struct LayoutRecord {
  int style_code = 0;
  int font_size = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

int StyleCodeOf(formlib::TFontStyles style);
// Codes outside 1 to 4 give no style.
formlib::TFontStyles FontStyleOfCode(int code);

std::string FormatLayoutRecord(const LayoutRecord& record);

// Reads the six numbers by position: only the commas count, so the keywords may be any text.
// Each number is stored as soon as it is converted; a field that is not a number (an empty
// one, one with a blank before its comma, anything after the height) throws EConvertError
// "'<field>' is not a valid integer value" and leaves the later numbers as they were.
void ParseLayoutRecordText(std::string_view text, int& style, int& size, int& left, int& top,
                           int& width, int& height);
