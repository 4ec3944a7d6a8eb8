#pragma once

// AccessibleGraphic: what assistive technology sees of a graphic control (a label, a speed
// button), which has no widget of its own: an accessible child of its parent's widget with the
// control's name, its bounds on screen and, for a speed button, a press action. The control's
// peer holds one. Its interface is made when a client first asks for it and kept in Qt's
// accessibility cache; it is dropped when the control leaves the widget it is shown in or its
// peer goes. Changes are announced only to an interface a client has asked for, so a form of
// thousands of labels costs nothing while no screen reader runs.

#include <QAccessible>

#include "core/ControlPeer.h"

namespace formlib::qt {

class GraphicPeer;

class AccessibleGraphic {
 public:
  explicit AccessibleGraphic(GraphicPeer& peer) : peer_(peer) {}
  ~AccessibleGraphic() { Leave(); }
  AccessibleGraphic(const AccessibleGraphic&) = delete;
  AccessibleGraphic& operator=(const AccessibleGraphic&) = delete;

  // The interface; made on the first call.
  QAccessibleInterface* Interface();

  // The control has changed `aspect`.
  void Changed(ControlAspect aspect);
  // The control is leaving the widget it is shown in: its interface there goes.
  void Leave();
  // The control is shown in another widget now, which gains a child.
  void Enter();

 private:
  void Announce(QAccessible::Event event);

  GraphicPeer& peer_;
  QAccessible::Id id_ = 0;  // 0 until the interface is made
};

}  // namespace formlib::qt
