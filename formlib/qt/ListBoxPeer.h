#pragma once

#include "WidgetPeer.h"
#include "controls/ListBox.h"

namespace formlib::qt {

// A list box whose rows are exactly ItemHeight pixels high from the top of its viewport (its
// client area), so that the model's ItemAtPos names the row under the mouse. It scrolls by
// whole rows, and the first visible row enters the model as TopIndex.
class ListBoxPeer : public WidgetPeer {
 public:
  using ControlType = TListBox;
  ListBoxPeer(TListBox& list_box, MouseEventFilter& mouse);

  QWidget* ClientWidget() const override;

 protected:
  void ApplyContent() override;
  void ApplyState() override;
};

}  // namespace formlib::qt
