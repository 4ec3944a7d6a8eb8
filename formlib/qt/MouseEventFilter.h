#pragma once

// MouseEventFilter: turns native mouse presses, releases and moves on the widgets of peers into
// calls of the model's dispatch function, in the client coordinates of the widget's control.
// One filter serves every widget of a backend.
//
// Each registered widget stops the propagation of mouse events to its parent, so the model sees
// an event once, for the innermost control. Widgets whose native reaction to the mouse would
// disagree with the model (a push button that presses itself, a label) have their events
// swallowed after dispatch; widgets the user operates natively (edits, lists, tab bars) get them
// too.

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include "core/ObjectHandle.h"
#include "runtime/Input.h"

class QMouseEvent;
class QWidget;

namespace formlib::qt {

enum class NativeMouse { Swallowed, Passed };

class MouseEventFilter : public QObject {
  Q_OBJECT

 public:
  // Sends the mouse input of `widget` to `control` (a TControl) from now on, for as long as the
  // widget lives.
  void Register(QWidget* widget, ObjectHandle control, NativeMouse native);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // Repeats the last move of a drag with `modifiers` held, so that pressing or letting go of a
  // modifier key during a drag shows at once, without waiting for the pointer to move.
  void RepeatDragMove(Qt::KeyboardModifiers modifiers);

  // `grabber`'s window takes the pointer (null gives it back). Meanwhile Qt delivers every mouse
  // event to it; the filter sends each to the control of the registered widget under the
  // pointer, and a press over no window of the program ends as a lost capture.
  void SetGrabber(QWidget* grabber);

 private:
  struct Receiver {
    ObjectHandle control;
    NativeMouse native;
  };

  // Sends an event the grabber received to the widget under the pointer.
  void DispatchGrabbed(MouseAction action, const QMouseEvent& event);

  // True when the application's mouse preview took the input from the widget.
  bool Dispatch(QWidget& widget, const ObjectHandle& control, MouseAction action,
                const QMouseEvent& event);

  // The last move with a button held, until the buttons are released.
  struct DragMove {
    QPointer<QWidget> widget;
    ObjectHandle control;
    QPointF screen_position;
    Qt::MouseButtons buttons;
  };

  void RememberDragMove(QWidget& widget, const ObjectHandle& control, MouseAction action,
                        const QMouseEvent& event);

  QHash<QObject*, Receiver> receivers_;
  DragMove drag_move_;
  QPointer<QWidget> grabber_;
};

}  // namespace formlib::qt
