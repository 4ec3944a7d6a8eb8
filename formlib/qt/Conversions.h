#pragma once

// Conversions between the model's plain values and Qt's: texts (UTF-8 in the model), colours,
// cursors and the keys held.

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/Types.h"

namespace formlib::qt {

QString QtText(std::string_view text);
std::string ModelText(const QString& text);

// The colour of 0x00BBGGRR; none for a system colour (negative), which keeps the palette's own.
std::optional<QColor> QtColor(TColor color);

// Sets the text roles (window text, text, button text) to `text` and the background roles
// (window, base) to `background`, in every colour group; a system colour takes `defaults`' own.
void SetControlColours(QPalette& palette, const QPalette& defaults, TColor text, TColor background);

// The rectangle of model bounds, clamped to what Qt can place: sizes within [0,
// QWIDGETSIZE_MAX], positions within the same bound so that Qt's arithmetic cannot overflow.
QRect QtBounds(int left, int top, int width, int height);

// The shape of a cursor number; none for crDefault, which means "the widget's own cursor".
// Numbers without a shape of their own show the arrow.
std::optional<Qt::CursorShape> QtCursorShape(TCursor cursor);

// The keys held (ssShift, ssAlt, ssCtrl) among `keys`.
TShiftState ModelShiftKeys(Qt::KeyboardModifiers keys);
// The model's code of a key the program's keys use (arrows, Escape, letters, digits), if any.
std::optional<TKey> ModelKey(int qt_key);

}  // namespace formlib::qt
