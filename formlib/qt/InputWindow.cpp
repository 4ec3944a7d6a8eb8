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
    if (auto* widget = qobject_cast<QWidget*>(watched)) latest_ = widget->window();
  }
  return false;
}

}  // namespace formlib::qt
