#pragma once

#include "WidgetPeer.h"
#include "controls/StatusBar.h"

namespace formlib::qt {

// A status bar in simple mode: one sunken field showing SimpleText across the whole width.
class StatusBarPeer : public WidgetPeer {
 public:
  using ControlType = TStatusBar;
  StatusBarPeer(TStatusBar& status_bar, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
};

}  // namespace formlib::qt
