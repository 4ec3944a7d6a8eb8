#pragma once

// MarkOverlay: the widget that draws a MarkLayer's marks over its form's client area. It covers
// the client widget as its topmost child, draws no background of its own and is transparent for
// the mouse, so that the widgets below it paint and take input as if it were not there. Tags are
// not drawn here but in opaque widgets of their own (MarkTagWindow).

#include <QFont>
#include <QWidget>

#include "controls/MarkLayer.h"

class QPainter;

namespace formlib::qt {

class MarkOverlay : public QWidget {
 public:
  // A child of `client`, the form's client widget, covering it; hidden until shown.
  MarkOverlay(const MarkLayer& layer, QWidget& client);

  // True when `widget` is a mark layer's overlay or one of its tags: no control's widget, and
  // nothing assistive technology is to read.
  static bool Is(const QWidget* widget);
  // True when `mark` is drawn here: every mark but a tag.
  static bool Holds(const Mark& mark);
  // True when `mark`, a tag, lies inside the client area.
  bool Contains(const Mark& mark) const;
  // Where `mark` lies in the client area; empty when it has no size to draw.
  static QRect BoxOf(const Mark& mark);
  // Draws `mark` into `box` (in the painter's coordinates); of a tag, its box without the text.
  static void PaintMark(QPainter& painter, const Mark& mark, const QRect& box);

  const QFont& TagFont() const { return tag_font_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const MarkLayer& layer_;
  QFont tag_font_;
};

}  // namespace formlib::qt
