#pragma once

#include "formlib/model/Label.h"
#include "formlib/qt/WidgetPeer.h"

namespace formlib::qt {

// A label: plain text at the top left, on its parent's background.
class LabelPeer : public WidgetPeer {
 public:
  using ControlType = TLabel;
  LabelPeer(TLabel& label, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
};

}  // namespace formlib::qt
