#include "Conversions.h"

#include <QWidget>
#include <algorithm>

namespace formlib::qt {

QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ModelText(const QString& text) { return text.toStdString(); }

std::optional<QColor> QtColor(TColor color) {
  if (color < 0) return std::nullopt;
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QRect QtBounds(int left, int top, int width, int height) {
  const auto position = [](int value) {
    return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  };
  const auto size = [](int value) { return std::clamp(value, 0, QWIDGETSIZE_MAX); };
  return {position(left), position(top), size(width), size(height)};
}

std::optional<Qt::CursorShape> QtCursorShape(TCursor cursor) {
  switch (cursor) {
    case crDefault:
      return std::nullopt;
    case crSizeNESW:
      return Qt::SizeBDiagCursor;
    case crSizeNS:
      return Qt::SizeVerCursor;
    case crSizeNWSE:
      return Qt::SizeFDiagCursor;
    case crSizeWE:
      return Qt::SizeHorCursor;
    case crHourGlass:
      return Qt::WaitCursor;
    default:
      return Qt::ArrowCursor;
  }
}

TShiftState ModelShiftKeys(Qt::KeyboardModifiers keys) {
  TShiftState shift = 0;
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

}  // namespace formlib::qt
