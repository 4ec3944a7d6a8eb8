#include "QtPopupMenuPeer.h"

#include "Conversions.h"
#include "InputWindow.h"
#include "controls/PopupMenu.h"
#include "runtime/Input.h"

namespace formlib::qt {

namespace {

// The caption, with the shortcut's text after a tab, which QMenu shows at the entry's right. As
// mere text it binds no key: the item runs only when chosen in the menu.
QString EntryText(const MenuItem& item) {
  if (item.short_cut.empty()) return QtText(item.caption);
  return QtText(item.caption + '\t' + item.short_cut);
}

}  // namespace

QtPopupMenuPeer::QtPopupMenuPeer(TPopupMenu& menu, const InputWindow& input_window)
    : menu_(menu), input_window_(input_window) {}

QtPopupMenuPeer::~QtPopupMenuPeer() { Close(); }

void QtPopupMenuPeer::Popup(TPoint screen) {
  Close();
  auto* widget = new QMenu(input_window_.Current());
  // Deleted later, not at once: the menu may be hiding because one of its actions triggers.
  QObject::connect(widget, &QMenu::aboutToHide, widget, &QObject::deleteLater);
  const auto& items = menu_.Items();
  for (int index = 0; index < static_cast<int>(items.size()); ++index) {
    const MenuItem& item = items[static_cast<size_t>(index)];
    if (item.separator) {
      widget->addSeparator();
      continue;
    }
    QAction* action = widget->addAction(EntryText(item));
    action->setEnabled(item.enabled);
    QObject::connect(action, &QAction::triggered, widget, [menu = menu_.Handle(), index] {
      if (auto* chosen = static_cast<TPopupMenu*>(menu.Get()))
        DispatchMenuItemChosen(*chosen, index);
    });
  }
  widget->popup(QPoint(screen.x, screen.y));
  shown_ = widget;
}

void QtPopupMenuPeer::Close() {
  if (shown_) shown_->close();
}

}  // namespace formlib::qt
