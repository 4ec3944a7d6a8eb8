#include "MouseEventFilter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <optional>

#include "Conversions.h"
#include "controls/Control.h"
#include "runtime/Input.h"

namespace formlib::qt {

namespace {

std::optional<MouseAction> ActionOf(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    // The second press of a double click reaches a widget as a double click only.
    case QEvent::MouseButtonDblClick:
      return MouseAction::Down;
    case QEvent::MouseButtonRelease:
      return MouseAction::Up;
    case QEvent::MouseMove:
      return MouseAction::Move;
    default:
      return std::nullopt;
  }
}

std::optional<TMouseButton> ModelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return mbLeft;
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return std::nullopt;
  }
}

TShiftState ShiftStateOf(const QMouseEvent& event) {
  TShiftState shift = ModelShiftKeys(event.modifiers());
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

}  // namespace

void MouseEventFilter::Register(QWidget* widget, ObjectHandle control, NativeMouse native) {
  // Moves without a button reach a widget only when it tracks the mouse.
  widget->setMouseTracking(true);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->installEventFilter(this);
  receivers_.insert(widget, {std::move(control), native});
  connect(widget, &QObject::destroyed, this, [this](QObject* gone) { receivers_.remove(gone); });
}

bool MouseEventFilter::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<MouseAction> action = ActionOf(event->type());
  if (!action) return false;
  if (grabber_ && watched == grabber_) {
    DispatchGrabbed(*action, *static_cast<QMouseEvent*>(event));
    return true;
  }
  const auto found = receivers_.constFind(watched);
  if (found == receivers_.cend()) return false;
  // A copy: the handlers the dispatch runs may register or destroy widgets.
  Receiver receiver = *found;
  const bool previewed = Dispatch(*static_cast<QWidget*>(watched), receiver.control, *action,
                                  *static_cast<QMouseEvent*>(event));
  return previewed || receiver.native == NativeMouse::Swallowed;
}

bool MouseEventFilter::Dispatch(QWidget& widget, const ObjectHandle& control_handle,
                                MouseAction action, const QMouseEvent& event) {
  auto* control = static_cast<TControl*>(control_handle.Get());
  if (!control) return false;
  const std::optional<TMouseButton> button =
      action == MouseAction::Move ? mbLeft : ModelButton(event.button());
  if (!button) return false;
  // A new left press, or a move without the left button, while the model waits for the release
  // of the last left press: something else took that release.
  const bool new_left_press = action == MouseAction::Down && event.button() == Qt::LeftButton;
  if (action != MouseAction::Up && (new_left_press || !(event.buttons() & Qt::LeftButton))) {
    DispatchReleaseLost();
  }

  const QPoint screen = widget.mapToGlobal(event.position().toPoint());
  const TPoint client = control->ScreenToClient({screen.x(), screen.y()});
  RememberDragMove(widget, control_handle, action, event);
  return DispatchMouse(*control, action, *button, ShiftStateOf(event), client.x, client.y);
}

void MouseEventFilter::SetGrabber(QWidget* grabber) {
  if (grabber == grabber_) return;
  if (grabber_) {
    grabber_->releaseMouse();
    // A registered widget keeps the filter for its own input.
    if (!receivers_.contains(grabber_)) grabber_->removeEventFilter(this);
  }
  grabber_ = grabber;
  if (!grabber) return;
  grabber->installEventFilter(this);
  grabber->grabMouse();
}

void MouseEventFilter::DispatchGrabbed(MouseAction action, const QMouseEvent& event) {
  const QPointF screen = event.globalPosition();
  QWidget* under = QApplication::widgetAt(screen.toPoint());
  // Inner widgets (a list's viewport, a combo box's field) report to their registered outer one.
  while (under && !receivers_.contains(under)) under = under->parentWidget();
  if (!under) {
    // Over another program's window or the desktop: a press there leaves the program.
    if (action == MouseAction::Down) DispatchCaptureLost();
    return;
  }
  const Receiver receiver = receivers_.value(under);
  const QMouseEvent moved(event.type(), under->mapFromGlobal(screen), screen, event.button(),
                          event.buttons(), event.modifiers());
  Dispatch(*under, receiver.control, action, moved);
}

void MouseEventFilter::RememberDragMove(QWidget& widget, const ObjectHandle& control,
                                        MouseAction action, const QMouseEvent& event) {
  if (action == MouseAction::Move && event.buttons() != Qt::NoButton) {
    drag_move_ = {&widget, control, event.globalPosition(), event.buttons()};
  } else if (event.buttons() == Qt::NoButton) {
    drag_move_ = {};
  }
}

void MouseEventFilter::RepeatDragMove(Qt::KeyboardModifiers modifiers) {
  if (!drag_move_.widget || !drag_move_.control.Get()) return;
  // A copy: the dispatch remembers the repeated move in place of the one it repeats.
  const DragMove last = drag_move_;
  // The widget may have moved since: the pointer stays where it was on the screen.
  const QMouseEvent repeated(QEvent::MouseMove, last.widget->mapFromGlobal(last.screen_position),
                             last.screen_position, Qt::NoButton, last.buttons, modifiers);
  Dispatch(*last.widget, last.control, MouseAction::Move, repeated);
}

}  // namespace formlib::qt
