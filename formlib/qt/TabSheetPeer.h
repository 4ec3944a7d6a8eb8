#pragma once

#include <QPointer>

#include "TabFrame.h"
#include "WidgetPeer.h"
#include "controls/TabSheet.h"

namespace formlib::qt {

// A tab sheet: a plain widget at the model's bounds (the page area, inside a page control)
// with a tab of its page control's tab frame while it is one of its pages.
class TabSheetPeer : public WidgetPeer {
 public:
  using ControlType = TTabSheet;
  TabSheetPeer(TTabSheet& sheet, MouseEventFilter& mouse);
  ~TabSheetPeer() override;

 protected:
  void ApplyText() override;
  void ApplyParent() override;

 private:
  void LeaveTabs();

  QPointer<TabFrame> tabs_;  // the tab frame the page has a tab in; null when in none
};

}  // namespace formlib::qt
