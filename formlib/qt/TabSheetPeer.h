#pragma once

#include <QPointer>

#include "WidgetPeer.h"
#include "controls/TabSheet.h"

class QTabWidget;

namespace formlib::qt {

// A tab sheet: a page of its page control's tab widget, which places the page and shows it
// when its tab is current, whatever the sheet's own bounds and visibility say. A sheet whose
// parent is not a page control is a plain widget.
class TabSheetPeer : public WidgetPeer {
 public:
  using ControlType = TTabSheet;
  TabSheetPeer(TTabSheet& sheet, MouseEventFilter& mouse);
  ~TabSheetPeer() override;

 protected:
  void ApplyBounds() override;
  void ApplyVisible() override;
  void ApplyText() override;
  void ApplyParent() override;

 private:
  void LeaveTabs();

  QPointer<QTabWidget> tabs_;  // the tab widget the page is in; null when in none
};

}  // namespace formlib::qt
