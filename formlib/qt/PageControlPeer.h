#pragma once

#include "TabFrame.h"
#include "WidgetPeer.h"
#include "controls/PageControl.h"
#include "controls/TabSheet.h"

namespace formlib::qt {

// A page control: a tab frame with one tab per tab-sheet peer, framing the model's page area,
// which the sheets' widgets fill. The current tab is the model's ActivePage; a tab the user
// picks enters the model as a page chosen.
class PageControlPeer : public WidgetPeer {
 public:
  using ControlType = TPageControl;
  PageControlPeer(TPageControl& page_control, MouseEventFilter& mouse);

  TabFrame* Tabs() const;
  // Adds the tab of `page`, the widget of `sheet`, at the sheet's place among the pages.
  void InsertPage(const TTabSheet& sheet, QWidget* page);

 protected:
  void ApplyBounds() override;
  void ApplyState() override;

 private:
  void TabPicked(int index);
};

}  // namespace formlib::qt
