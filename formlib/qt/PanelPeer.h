#pragma once

#include "WidgetPeer.h"
#include "controls/Panel.h"

namespace formlib::qt {

// A panel: a frame (a QLabel, which is a QFrame that can centre a caption) filled with the
// panel's colour, raised or sunk by its outer bevel.
class PanelPeer : public WidgetPeer {
 public:
  using ControlType = TPanel;
  PanelPeer(TPanel& panel, MouseEventFilter& mouse);

 protected:
  void ApplyBounds() override;
  void ApplyText() override;
  void ApplyState() override;
};

}  // namespace formlib::qt
