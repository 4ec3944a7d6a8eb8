#include "MarkTagWindow.h"

#include <QPainter>

#include "MarkOverlay.h"

namespace formlib::qt {

MarkTagWindow::MarkTagWindow(QWidget& form_window, const QFont& font)
    : QWidget(&form_window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                Qt::WindowDoesNotAcceptFocus),
      font_(font) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void MarkTagWindow::ShowTag(const Mark& tag, const QRect& place) {
  if (tag != tag_) {
    tag_ = tag;
    update();
  }
  if (geometry() != place) setGeometry(place);
  if (isHidden()) show();
}

void MarkTagWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  MarkOverlay::PaintMark(painter, tag_, rect(), font_);
}

}  // namespace formlib::qt
