#pragma once

#include "WidgetPeer.h"
#include "controls/Label.h"

namespace formlib::qt {

// A label: plain text at the top left, on the label's colour.
class LabelPeer : public WidgetPeer {
 public:
  using ControlType = TLabel;
  LabelPeer(TLabel& label, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
};

}  // namespace formlib::qt
