/*
 * Draws a row of tabs and the frame below it around a page area set from outside. The list of
 * pages runs parallel to the tab bar, so insertTab and removeTab change both at the same index,
 * and the current page is the one at the bar's current index. PlaceTabBar positions the bar from
 * PaneRect, and paintEvent draws the frame from the same rectangle, so tabs and frame stay joined.
 */
#include "TabFrame.h"

#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace formlib::qt {

TabFrame::TabFrame() : tab_bar_(new QTabBar(this)) {
  tab_bar_->setDrawBase(false);
  tab_bar_->setExpanding(false);
  QObject::connect(tab_bar_, &QTabBar::currentChanged, this, [this] { update(); });
}

int TabFrame::count() const { return tab_bar_->count(); }

int TabFrame::indexOf(const QWidget* page) const {
  for (int i = 0; i < pages_.size(); ++i) {
    if (pages_[i] == page) return i;
  }
  return -1;
}

QWidget* TabFrame::currentWidget() const { return widget(tab_bar_->currentIndex()); }

QWidget* TabFrame::widget(int index) const {
  return index < 0 || index >= pages_.size() ? nullptr : pages_[index].data();
}

QString TabFrame::tabText(int index) const { return tab_bar_->tabText(index); }

void TabFrame::insertTab(int index, QWidget* page, const QString& text) {
  index = std::clamp(index, 0, count());
  // The page goes in before the tab, because adding the first tab makes it current and emits
  // currentChanged; a slot asking for currentWidget then finds the page.
  pages_.insert(index, page);
  tab_bar_->insertTab(index, text);
  PlaceTabBar();
}

void TabFrame::removeTab(int index) {
  if (index < 0 || index >= count()) return;
  pages_.removeAt(index);
  tab_bar_->removeTab(index);
  PlaceTabBar();
}

void TabFrame::setTabText(int index, const QString& text) {
  tab_bar_->setTabText(index, text);
  PlaceTabBar();
}

void TabFrame::setCurrentWidget(QWidget* page) {
  const int index = indexOf(page);
  if (index >= 0) tab_bar_->setCurrentIndex(index);
}

void TabFrame::SetPageArea(const QRect& area) {
  page_area_ = area;
  PlaceTabBar();
  update();
}

void TabFrame::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.rect = PaneRect();
  frame.shape = QTabBar::RoundedNorth;
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  frame.tabBarRect = tab_bar_->geometry();
  const int current = tab_bar_->currentIndex();
  if (current >= 0) {
    frame.selectedTabRect = tab_bar_->tabRect(current).translated(tab_bar_->pos());
  }
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceTabBar();
}

QRect TabFrame::PaneRect() const {
  // The page area keeps the same margin to the frame's left, right and bottom edges as to the
  // control's: the frame runs along the control's edges below the tabs.
  const int margin = page_area_.left();
  // With a page area at (4, 30) sized 192 x 66, the margin is 4 and the frame is at (0, 26) sized
  // 200 x 74.
  return page_area_.adjusted(-margin, -margin, margin, margin);
}

void TabFrame::PlaceTabBar() {
  // The tabs stand on the frame's top line as the style places them in a tab widget.
  QStyleOptionTabWidgetFrame option;
  option.initFrom(this);
  option.shape = QTabBar::RoundedNorth;
  option.tabBarSize = tab_bar_->sizeHint();
  const QRect bar = style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this);
  const QRect styled_pane = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
  const QRect pane = PaneRect();
  // Only the style's offset between bar and pane is used, applied to the real pane: a styled bar
  // top of 0, a styled pane top of 22 and a real pane top of 26 put the bar at 4. The width is cut
  // to the pane's and never goes below zero.
  tab_bar_->setGeometry(pane.left() + bar.left() - styled_pane.left(),
                        pane.top() + bar.top() - styled_pane.top(),
                        std::min(bar.width(), std::max(0, pane.width())), bar.height());
}

}  // namespace formlib::qt
