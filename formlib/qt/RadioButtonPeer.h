#pragma once

#include "WidgetPeer.h"
#include "controls/RadioButton.h"

namespace formlib::qt {

// A radio button whose checked state is the model's: it never unchecks its siblings itself,
// and the model's click logic replaces the native one.
class RadioButtonPeer : public WidgetPeer {
 public:
  using ControlType = TRadioButton;
  RadioButtonPeer(TRadioButton& radio_button, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
  void ApplyState() override;
};

}  // namespace formlib::qt
