#include "PageControlPeer.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "Conversions.h"
#include "core/Input.h"

namespace formlib::qt {

PageControlPeer::PageControlPeer(TPageControl& page_control, MouseEventFilter& mouse)
    : WidgetPeer(page_control, new QTabWidget, mouse, NativeMouse::Passed) {
  ReceiveMouseOf(Tabs()->tabBar(), NativeMouse::Passed);
  QObject::connect(Tabs(), &QTabWidget::currentChanged, SignalContext(),
                   [this](int index) { TabPicked(index); });
}

QTabWidget* PageControlPeer::Tabs() const { return static_cast<QTabWidget*>(Widget()); }

void PageControlPeer::InsertPage(const TTabSheet& sheet, QWidget* page) {
  QTabWidget* tabs = Tabs();
  {
    const QSignalBlocker quiet(tabs);
    tabs->insertTab(std::min(sheet.PageIndex(), tabs->count()), page, QtText(sheet.Caption()));
  }
  ApplyState();
}

void PageControlPeer::ApplyState() {
  const WidgetPeer* active = Of(ControlAs<TPageControl>().ActivePage());
  QWidget* page = active ? active->Widget() : nullptr;
  QTabWidget* tabs = Tabs();
  if (!page || tabs->indexOf(page) < 0) return;
  const QSignalBlocker quiet(tabs);
  tabs->setCurrentWidget(page);
}

void PageControlPeer::TabPicked(int index) {
  const QWidget* page = Tabs()->widget(index);
  TPageControl& page_control = ControlAs<TPageControl>();
  for (int i = 0; i < page_control.PageCount(); ++i) {
    TTabSheet* sheet = page_control.Pages(i);
    const WidgetPeer* peer = Of(sheet);
    if (peer && peer->Widget() == page) return DispatchPageChosen(page_control, *sheet);
  }
}

}  // namespace formlib::qt
