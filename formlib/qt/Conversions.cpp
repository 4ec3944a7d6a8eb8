/*
 * Translates texts, colours, bounds, cursors and keys between the model and Qt, holding no state
 * of its own. Where a model value has no fixed Qt counterpart, or a key has no model code, the
 * result is an empty optional and the caller chooses what to do. SetControlColours is such a
 * caller: it fills the gap from a default palette.
 */
#include "Conversions.h"

#include <QWidget>
#include <algorithm>
#include <initializer_list>

namespace formlib::qt {

QString QtText(std::string_view text) {
  // The length is passed because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ModelText(const QString& text) { return text.toStdString(); }

std::optional<QColor> QtColor(TColor color) {
  if (color < 0) return std::nullopt;
  // Red is the lowest byte, the reverse of Qt's QRgb order: 0xFF8000 gives red 0, green 128, blue
  // 255.
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

namespace {

// Sets `roles` to `color`, or to their colours in `defaults` for a system colour. Every role is
// set, so that a widget never inherits a colour its parent was given.
void SetRoles(QPalette& palette, const QPalette& defaults,
              std::initializer_list<QPalette::ColorRole> roles, TColor color) {
  const std::optional<QColor> chosen = QtColor(color);
  for (const QPalette::ColorRole role : roles) {
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      // A chosen colour is the same in all three groups, while a system colour keeps each group's
      // own default, so disabled text can still look different.
      palette.setColor(group, role, chosen ? *chosen : defaults.color(group, role));
    }
  }
}

}  // namespace

void SetControlColours(QPalette& palette, const QPalette& defaults, TColor text,
                       TColor background) {
  SetRoles(palette, defaults, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, text);
  SetRoles(palette, defaults, {QPalette::Window, QPalette::Base}, background);
}

// A width of -5 becomes 0, while a left of -5 stays, as a control may start outside its parent.
// With both parts bounded, left plus width stays far below the limit of int.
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
    case crCross:
      return Qt::CrossCursor;
    case crSizeNESW:
      // Qt names the diagonals by slash: BDiag runs from bottom left to top right, FDiag from top
      // left to bottom right.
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

std::optional<TKey> ModelKey(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The main Return key and the keypad's Enter reach the model as one key.
      return VK_RETURN;
    case Qt::Key_Menu:
      return VK_APPS;
    case Qt::Key_F10:
      return VK_F10;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    default:
      // Qt's codes of letters and digits are those of the model.
      if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) ||
          (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)) {
        return static_cast<TKey>(qt_key);
      }
      return std::nullopt;
  }
}

TShiftState ModelShiftKeys(Qt::KeyboardModifiers keys) {
  // The flags add up, so Shift with Ctrl gives both; other modifiers, such as Meta or the
  // keypad's, are dropped.
  TShiftState shift = 0;
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

}  // namespace formlib::qt
