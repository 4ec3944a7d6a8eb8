#include "ShortCutFilter.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "Conversions.h"
#include "core/Input.h"

namespace formlib::qt {

namespace {

std::optional<TKey> ModelKey(int key) {
  switch (key) {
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
      if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<TKey>(key);
      }
      return std::nullopt;
  }
}

bool IsTextField(const QObject* focus) {
  return focus && focus->isWidgetType() &&
         static_cast<const QWidget*>(focus)->testAttribute(Qt::WA_InputMethodEnabled);
}

}  // namespace

// A key press reaches the window first, once, and the window hands it to its focused widget
// (then to that widget's parents while none accepts it): the model sees it at the window.
bool ShortCutFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
  const auto& key_event = *static_cast<QKeyEvent*>(event);
  const std::optional<TKey> key = ModelKey(key_event.key());
  if (!key) return false;
  const TShiftState shift = ModelShiftKeys(key_event.modifiers());
  if (IsTextField(static_cast<QWindow*>(watched)->focusObject()) && !(shift & ssAlt)) return false;
  return DispatchShortCut(*key, shift);
}

}  // namespace formlib::qt
