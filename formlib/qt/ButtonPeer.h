#pragma once

#include "WidgetPeer.h"
#include "controls/Button.h"

namespace formlib::qt {

// A push button. The model's click logic replaces the native one: mouse events are swallowed,
// and a click from the keyboard becomes a click of the control.
class ButtonPeer : public WidgetPeer {
 public:
  using ControlType = TButton;
  ButtonPeer(TButton& button, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
};

}  // namespace formlib::qt
