#pragma once

#include "WidgetPeer.h"
#include "controls/PageControl.h"
#include "controls/TabSheet.h"

class QTabWidget;

namespace formlib::qt {

// A page control: a tab widget whose pages are the widgets of its tab-sheet peers. The current
// tab is the model's ActivePage; a tab the user picks enters the model through SetActivePage.
class PageControlPeer : public WidgetPeer {
 public:
  using ControlType = TPageControl;
  PageControlPeer(TPageControl& page_control, MouseEventFilter& mouse);

  QTabWidget* Tabs() const;
  // Adds `page`, the widget of `sheet`, as the tab at the sheet's place among the pages.
  void InsertPage(const TTabSheet& sheet, QWidget* page);

 protected:
  void ApplyState() override;

 private:
  void TabPicked(int index);
};

}  // namespace formlib::qt
