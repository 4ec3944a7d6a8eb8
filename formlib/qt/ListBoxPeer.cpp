#include "ListBoxPeer.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "Conversions.h"
#include "runtime/Input.h"

namespace formlib::qt {

ListBoxPeer::ListBoxPeer(TListBox& list_box, MouseEventFilter& mouse)
    : WidgetPeer(list_box, new QListWidget, mouse, NativeMouse::Passed) {
  auto* widget = static_cast<QListWidget*>(Widget());
  widget->setUniformItemSizes(true);
  widget->setSpacing(0);
  widget->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget->setSelectionMode(QAbstractItemView::SingleSelection);
  ReceiveMouseOf(widget->viewport(), NativeMouse::Passed);
  // Scrolling by rows makes the scroll bar's value the first visible row.
  QObject::connect(
      widget->verticalScrollBar(), &QScrollBar::valueChanged, SignalContext(),
      [this](int first_row) { DispatchListScrolled(ControlAs<TListBox>(), first_row); });
  QObject::connect(widget, &QListWidget::currentRowChanged, SignalContext(),
                   [this](int row) { DispatchListRowSelected(ControlAs<TListBox>(), row); });
}

QWidget* ListBoxPeer::ClientWidget() const {
  auto* widget = static_cast<QListWidget*>(Widget());
  return widget ? widget->viewport() : nullptr;
}

void ListBoxPeer::ApplyContent() {
  auto* widget = static_cast<QListWidget*>(Widget());
  const TListBox& list_box = ControlAs<TListBox>();
  const QSize row_size(1, std::max(1, list_box.ItemHeight()));
  const TStrings& items = list_box.Items();
  widget->clear();
  for (int i = 0; i < items.Count(); ++i) {
    // An item made with its list announces its text before it is in the list, and Qt looks
    // for it through every row: made alone and then added, a row costs the same at any length.
    auto* row = new QListWidgetItem(QtText(items.Strings(i)));
    row->setSizeHint(row_size);
    widget->addItem(row);
  }
}

void ListBoxPeer::ApplyState() {
  auto* widget = static_cast<QListWidget*>(Widget());
  const TListBox& list_box = ControlAs<TListBox>();
  QScrollBar* rows = widget->verticalScrollBar();
  // Selecting a row scrolls it into view; the model's first row decides what is shown.
  const QSignalBlocker quiet_rows(rows);
  if (widget->currentRow() != list_box.ItemIndex()) {
    const QSignalBlocker quiet(widget);
    widget->setCurrentRow(list_box.ItemIndex());
  }
  const int top_index = list_box.TopIndex();
  if (rows->value() == top_index) return;
  // Qt sets the scroll range when it lays the rows out, which it delays.
  widget->doItemsLayout();
  // The model keeps a first row the list cannot scroll to; the scroll bar shows the nearest.
  rows->setValue(top_index);
}

}  // namespace formlib::qt
