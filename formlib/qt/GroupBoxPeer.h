#pragma once

#include "WidgetPeer.h"
#include "controls/GroupBox.h"

namespace formlib::qt {

// A group box: a frame from half a caption height below its top, with the caption in the
// frame's top line. Its children sit at their model positions relative to the box's own
// top-left corner, caption included, as the model counts them.
class GroupBoxPeer : public WidgetPeer {
 public:
  using ControlType = TGroupBox;
  GroupBoxPeer(TGroupBox& group_box, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
};

}  // namespace formlib::qt
