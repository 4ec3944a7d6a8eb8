#include "MarkOverlay.h"

#include <QPaintEvent>
#include <QPainter>

#include "Conversions.h"
#include "FontMapping.h"
#include "MarkTagWindow.h"

namespace formlib::qt {

MarkOverlay::MarkOverlay(const MarkLayer& layer, QWidget& client)
    : QWidget(&client), layer_(layer), tag_font_(QtFont(layer.TagFont())) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(client.rect());
  hide();
}

bool MarkOverlay::Is(const QWidget* widget) {
  return dynamic_cast<const MarkOverlay*>(widget) || dynamic_cast<const MarkTagWindow*>(widget);
}

bool MarkOverlay::Holds(const Mark& mark) { return mark.kind != Mark::Kind::Tag; }

bool MarkOverlay::Contains(const Mark& mark) const { return rect().contains(BoxOf(mark)); }

QRect MarkOverlay::BoxOf(const Mark& mark) {
  const TBounds& bounds = mark.bounds;
  if (bounds.width <= 0 || bounds.height <= 0) return {};
  return QtBounds(bounds.left, bounds.top, bounds.width, bounds.height);
}

void MarkOverlay::PaintMark(QPainter& painter, const Mark& mark, const QRect& box) {
  // A system colour has no value of its own here: it draws as the window text does.
  const QColor color = QtColor(mark.color).value_or(QColor(Qt::black));
  // Borders are filled rectangles, not pens, so that they stay one logical pixel wide on a
  // high-density screen.
  painter.fillRect(box, color);
  switch (mark.kind) {
    case Mark::Kind::Fill:
    case Mark::Kind::Tag:
      return;
    case Mark::Kind::Hollow:
      painter.fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
      return;
  }
}

void MarkOverlay::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect();
  QPainter painter(this);
  for (const auto& [group, marks] : layer_.Groups()) {
    for (const Mark& mark : marks) {
      const QRect box = BoxOf(mark);
      if (box.intersects(area) && Holds(mark) && MarkLayer::Shows(mark)) {
        PaintMark(painter, mark, box);
      }
    }
  }
}

}  // namespace formlib::qt
