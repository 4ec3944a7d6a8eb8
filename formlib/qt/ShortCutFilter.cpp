#include "ShortCutFilter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "Conversions.h"
#include "MouseEventFilter.h"
#include "WidgetPeer.h"
#include "runtime/Input.h"

namespace formlib::qt {

namespace {

bool IsModifierKey(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt;
}

// Alt+Up and Alt+Down open and close a combo box's list.
bool IsComboBoxListKey(const QObject* focus, const QKeyEvent& event) {
  const bool list_key = (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down) &&
                        event.modifiers() == Qt::AltModifier;
  if (!list_key || !focus || !focus->isWidgetType()) return false;
  for (auto* widget = static_cast<const QWidget*>(focus); widget; widget = widget->parentWidget()) {
    if (qobject_cast<const QComboBox*>(widget)) return true;
  }
  return false;
}

// Whether the focused widget has a meaning for the key: Qt asks a widget so with a shortcut
// override event, which text fields accept for their editing keys.
bool FocusKeepsKey(QObject* focus, const QKeyEvent& event) {
  if (!focus) return false;
  if (IsComboBoxListKey(focus, event)) return true;
  QKeyEvent probe(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text(),
                  event.isAutoRepeat(), static_cast<quint16>(event.count()));
  probe.ignore();
  QCoreApplication::sendEvent(focus, &probe);
  return probe.isAccepted();
}

// The modifier keys held once this press or release of a modifier key has taken effect.
Qt::KeyboardModifiers ModifiersAfter(const QKeyEvent& event) {
  Qt::KeyboardModifier changed = Qt::ControlModifier;
  if (event.key() == Qt::Key_Shift) changed = Qt::ShiftModifier;
  if (event.key() == Qt::Key_Alt) changed = Qt::AltModifier;
  Qt::KeyboardModifiers modifiers = event.modifiers();
  modifiers.setFlag(changed, event.type() == QEvent::KeyPress);
  return modifiers;
}

}  // namespace

// A key press reaches the window first, once, and the window hands it to its focused widget
// (then to that widget's parents while none accepts it): the model sees it at the window.
bool ShortCutFilter::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWindowType()) return false;
  const auto& key_event = *static_cast<QKeyEvent*>(event);
  if (IsModifierKey(key_event.key())) {
    if (!key_event.isAutoRepeat()) mouse_.RepeatDragMove(ModifiersAfter(key_event));
    return false;
  }
  if (!press) return false;
  const std::optional<TKey> key = ModelKey(key_event.key());
  if (!key) return false;
  QObject* focus = static_cast<QWindow*>(watched)->focusObject();
  if (FocusKeepsKey(focus, key_event)) return false;
  // The model learns which control has the focus as the key comes: that of the focused widget,
  // or of the nearest widget around it that has one (an editable combo box's field).
  TControl* focused = nullptr;
  for (auto* widget = focus && focus->isWidgetType() ? static_cast<QWidget*>(focus) : nullptr;
       widget && !focused; widget = widget->parentWidget()) {
    focused = WidgetPeer::ControlOf(widget);
  }
  DispatchFocusChanged(focused);
  return DispatchShortCut(*key, ModelShiftKeys(key_event.modifiers()));
}

}  // namespace formlib::qt
