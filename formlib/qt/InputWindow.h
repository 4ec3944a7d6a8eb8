#pragma once

// InputWindow: the window the user last pressed a mouse button or a key in. A box raised by a
// handler of that input opens over it, even where no window manager makes it the active one.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace formlib::qt {

class InputWindow : public QObject {
 public:
  // Watches the input of the whole application for as long as this object lives.
  InputWindow();

  // The window of the latest press while it is shown; otherwise the active window, if any.
  QWidget* Current() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> latest_;
};

}  // namespace formlib::qt
