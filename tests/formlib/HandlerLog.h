#pragma once

// A receiver of events for tests: each handler writes one line of what ran, on which control,
// with which arguments, so that a test compares the whole sequence at once.

#include <string>
#include <vector>

#include "controls/Control.h"
#include "core/Component.h"

namespace formlib {

class HandlerLog : public TObject {
 public:
  // Binds OnClick and the three mouse events of `control` to this log.
  void Listen(TControl& control) {
    control.SetOnClick(TNotifyEvent(&HandlerLog::Clicked, this));
    control.SetOnMouseDown(TMouseEvent(&HandlerLog::MouseDown, this));
    control.SetOnMouseMove(TMouseMoveEvent(&HandlerLog::MouseMove, this));
    control.SetOnMouseUp(TMouseEvent(&HandlerLog::MouseUp, this));
  }

  void Clicked(TObject* sender) { Write(sender, "click"); }
  void MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    Write(sender, "down " + ButtonName(button) + At(shift, x, y));
  }
  void MouseMove(TObject* sender, TShiftState shift, int x, int y) {
    Write(sender, "move" + At(shift, x, y));
  }
  void MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    Write(sender, "up " + ButtonName(button) + At(shift, x, y));
  }

  std::vector<std::string> lines;

 private:
  void Write(TObject* sender, const std::string& what) {
    lines.push_back(static_cast<TComponent*>(sender)->Name() + " " + what);
  }
  static std::string ButtonName(TMouseButton button) {
    return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
  }
  static std::string At(TShiftState shift, int x, int y) {
    std::string text = " " + std::to_string(x) + "," + std::to_string(y);
    if (shift & ssShift) text += " shift";
    if (shift & ssCtrl) text += " ctrl";
    if (shift & ssLeft) text += " +left";
    if (shift & ssRight) text += " +right";
    return text;
  }
};

}  // namespace formlib
