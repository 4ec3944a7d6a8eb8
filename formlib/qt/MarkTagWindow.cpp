#include "MarkTagWindow.h"

#include <QPainter>

#include "MarkOverlay.h"

namespace formlib::qt {

MarkTagWindow::MarkTagWindow(QWidget& parent, const QFont& font, Kind kind)
    : QWidget(&parent, kind == Kind::OwnWindow
                           ? Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                 Qt::WindowDoesNotAcceptFocus
                           : Qt::Widget),
      font_(font),
      kind_(kind) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The tag paints every pixel of its box.
  setAttribute(Qt::WA_OpaquePaintEvent);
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
