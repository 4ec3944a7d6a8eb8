#pragma once

#include "WidgetPeer.h"
#include "controls/Memo.h"

namespace formlib::qt {

// A memo: a plain text editor showing the lines; its client area is the editor's viewport.
class MemoPeer : public WidgetPeer {
 public:
  using ControlType = TMemo;
  MemoPeer(TMemo& memo, MouseEventFilter& mouse);

  QWidget* ClientWidget() const override;

 protected:
  void ApplyContent() override;
};

}  // namespace formlib::qt
