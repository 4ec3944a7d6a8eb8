#include "InputWindow.h"

#include <QApplication>
#include <QEvent>

namespace formlib::qt {

InputWindow::InputWindow() { QCoreApplication::instance()->installEventFilter(this); }

QWidget* InputWindow::Current() const {
  if (latest_ && latest_->isVisible()) return latest_;
  return QApplication::activeWindow();
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
      // A popup (a combo box's list) closes before its choice is handled: the window it
      // belongs to is the one in use.
      QWidget* window = widget->window();
      while (window->windowType() == Qt::Popup && window->parentWidget()) {
        window = window->parentWidget()->window();
      }
      latest_ = window;
    }
  }
  return false;
}

}  // namespace formlib::qt
