#pragma once

#include "WidgetPeer.h"
#include "controls/SpeedButton.h"

namespace formlib::qt {

// A speed button: a flat tool button showing its glyph at the picture's own size, with the
// colour of the glyph's bottom-left pixel drawn transparent.
class SpeedButtonPeer : public WidgetPeer {
 public:
  using ControlType = TSpeedButton;
  SpeedButtonPeer(TSpeedButton& speed_button, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
  void ApplyState() override;
};

}  // namespace formlib::qt
