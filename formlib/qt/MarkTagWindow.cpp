#include "MarkTagWindow.h"

#include <QPainter>

#include "CaptionLayout.h"
#include "Conversions.h"
#include "LaidOutTexts.h"
#include "MarkOverlay.h"

namespace formlib::qt {

MarkTagWindow::MarkTagWindow(QWidget& parent, const QFont& font, LaidOutTexts& texts, Kind kind)
    : QWidget(&parent, kind == Kind::OwnWindow
                           ? Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                 Qt::WindowDoesNotAcceptFocus
                           : Qt::Widget),
      font_(font),
      texts_(texts),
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
  MarkOverlay::PaintMark(painter, tag_, rect());
  // The text in black, centred on whole pixels: the layout the layer measured the tag with.
  const CaptionLayout& text = texts_.Of(font_, QtText(tag_.text));
  const QSize free = size() - text.BoundingSize();
  painter.setPen(Qt::black);
  text.Draw(painter, QPoint(free.width() / 2, free.height() / 2));
}

}  // namespace formlib::qt
