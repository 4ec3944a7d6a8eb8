/*
 * Keeps the tabs in step with the model's active page, in both directions. Model changes reach the
 * tab bar with its signals blocked, so that only other tab changes come back through TabPicked as
 * a page choice.
 */
#include "PageControlPeer.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "Conversions.h"
#include "runtime/Input.h"

namespace formlib::qt {

PageControlPeer::PageControlPeer(TPageControl& page_control, MouseEventFilter& mouse)
    : WidgetPeer(page_control, new TabFrame, mouse, NativeMouse::Passed) {
  ReceiveMouseOf(Tabs()->tabBar(), NativeMouse::Passed);
  QObject::connect(Tabs()->tabBar(), &QTabBar::currentChanged, SignalContext(),
                   [this](int index) { TabPicked(index); });
}

TabFrame* PageControlPeer::Tabs() const { return static_cast<TabFrame*>(Widget()); }

void PageControlPeer::InsertPage(const TTabSheet& sheet, QWidget* page) {
  {
    // A tab bar makes its first tab current by itself; unblocked, that would enter the model as a
    // choice.
    const QSignalBlocker quiet(Tabs()->tabBar());
    Tabs()->insertTab(sheet.PageIndex(), page, QtText(sheet.Caption()));
  }
  ApplyState();
}

void PageControlPeer::ApplyBounds() {
  WidgetPeer::ApplyBounds();
  const TBounds area = ControlAs<TPageControl>().PageArea();
  Tabs()->SetPageArea(QRect(area.left, area.top, area.width, area.height));
}

void PageControlPeer::ApplyState() {
  const WidgetPeer* active = Of(ControlAs<TPageControl>().ActivePage());
  QWidget* page = active ? active->Widget() : nullptr;
  TabFrame* tabs = Tabs();
  // The active page may have no tab yet; InsertPage applies the state again once it has.
  if (!page || tabs->indexOf(page) < 0) return;
  const QSignalBlocker quiet(tabs->tabBar());
  tabs->setCurrentWidget(page);
}

void PageControlPeer::TabPicked(int index) {
  const QWidget* page = index < 0 ? nullptr : Tabs()->widget(index);
  TPageControl& page_control = ControlAs<TPageControl>();
  // Matched by widget, not index: if page 0 has no tab, tab 0 shows page 1.
  for (int i = 0; i < page_control.PageCount(); ++i) {
    TTabSheet* sheet = page_control.Pages(i);
    const WidgetPeer* peer = Of(sheet);
    if (peer && peer->Widget() == page) return DispatchPageChosen(page_control, *sheet);
  }
}

}  // namespace formlib::qt
