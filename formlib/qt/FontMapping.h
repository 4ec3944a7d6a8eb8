#pragma once

// How a model font is drawn: the Windows family names the form descriptions use map to fonts
// that are installed here, and the size in points becomes pixels at 120 pixels per inch,
// clamped to what a screen can draw (the model keeps sizes of 0 or below as they are).

#include <QFont>
#include <QString>
#include <string_view>

#include "controls/Font.h"

namespace formlib::qt {

inline constexpr int kMinFontPixels = 1;
inline constexpr int kMaxFontPixels = 2000;

// "MS Sans Serif" is the default sans font, "MS Gothic" an installed Japanese Gothic font; any
// other family is asked for by its own name.
QString QtFontFamily(std::string_view name);
// round(points * 120 / 72), within [kMinFontPixels, kMaxFontPixels].
int QtFontPixelSize(int points);
QFont QtFont(const TFont& font);

}  // namespace formlib::qt
