#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QTabBar;

namespace formlib::qt {

// The native widget of a page control: a row of tabs above a framed page area. Unlike a tab
// widget, it neither places nor shows its pages: they are its children, which the model places
// in the page area it also gives this widget, and shows when active. It only keeps one tab per
// page and draws the frame around the page area.
class TabFrame : public QWidget {
  Q_OBJECT

 public:
  TabFrame();

  QTabBar* tabBar() const { return tab_bar_; }
  int count() const;
  int indexOf(const QWidget* page) const;
  QWidget* currentWidget() const;
  QWidget* widget(int index) const;
  QString tabText(int index) const;

  // Adds a tab for `page`, one of this widget's children, at `index` (clamped to the tabs).
  void insertTab(int index, QWidget* page, const QString& text);
  void removeTab(int index);
  void setTabText(int index, const QString& text);
  void setCurrentWidget(QWidget* page);
  // The rectangle the pages fill; the tabs sit above it and the frame around it.
  void SetPageArea(const QRect& area);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The frame's rectangle: the page area widened by its margin on every side.
  QRect PaneRect() const;
  void PlaceTabBar();

  QTabBar* tab_bar_;  // a child: the widget deletes it
  QList<QPointer<QWidget>> pages_;
  QRect page_area_;
};

}  // namespace formlib::qt
