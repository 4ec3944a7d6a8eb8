#include "TabSheetPeer.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "Conversions.h"
#include "PageControlPeer.h"

namespace formlib::qt {

TabSheetPeer::TabSheetPeer(TTabSheet& sheet, MouseEventFilter& mouse)
    : WidgetPeer(sheet, new QWidget, mouse, NativeMouse::Swallowed) {
  Widget()->setAutoFillBackground(true);
}

TabSheetPeer::~TabSheetPeer() { LeaveTabs(); }

void TabSheetPeer::ApplyText() {
  if (tabs_) tabs_->setTabText(tabs_->indexOf(Widget()), QtText(Control().Caption()));
}

void TabSheetPeer::ApplyParent() {
  LeaveTabs();
  WidgetPeer::ApplyParent();
  TTabSheet& sheet = ControlAs<TTabSheet>();
  auto* page_control = dynamic_cast<PageControlPeer*>(Of(sheet.PageControl()));
  if (!page_control) return;
  page_control->InsertPage(sheet, Widget());
  tabs_ = page_control->Tabs();
}

void TabSheetPeer::LeaveTabs() {
  if (!tabs_ || !Widget()) return;
  // The model has already chosen the page control's next active page; removing this tab
  // must not pick one of its own.
  const QSignalBlocker quiet(tabs_->tabBar());
  tabs_->removeTab(tabs_->indexOf(Widget()));
  tabs_ = nullptr;
}

}  // namespace formlib::qt
