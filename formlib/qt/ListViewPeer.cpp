/*
 * Shows a list view's columns as the header of a tree widget, rebuilt from the model's captions
 * whenever ApplyContent runs.
 */
#include "ListViewPeer.h"

#include <QStringList>
#include <QTreeWidget>
#include <algorithm>

#include "Conversions.h"

namespace formlib::qt {

ListViewPeer::ListViewPeer(TListView& list_view, MouseEventFilter& mouse)
    : WidgetPeer(list_view, new QTreeWidget, mouse, NativeMouse::Passed) {
  // Drops the space for expand marks, so rows start at the left edge as in a flat list.
  Tree()->setRootIsDecorated(false);
  // In a Qt scroll area the mouse events over the rows go to the viewport.
  ReceiveMouseOf(Tree()->viewport(), NativeMouse::Passed);
}

QTreeWidget* ListViewPeer::Tree() const { return static_cast<QTreeWidget*>(Widget()); }

void ListViewPeer::ApplyContent() {
  const TListView& list_view = ControlAs<TListView>();
  QStringList captions;
  for (int i = 0; i < list_view.ColumnCount(); ++i)
    captions.append(QtText(list_view.Column(i).Caption()));
  // Without columns the header still shows one, unnamed.
  Tree()->setColumnCount(std::max(1, static_cast<int>(captions.size())));
  Tree()->setHeaderLabels(captions);
}

}  // namespace formlib::qt
