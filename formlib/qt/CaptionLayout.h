#pragma once

// CaptionLayout: a caption laid out once, at the top left of a box, exactly as the style's
// drawItemText lays it out there (QPainter::drawText with left, top alignment and no other
// flag), then measured and drawn as often as needed without being laid out again. A label under
// a moving mark is repainted in thin strips, many times a second, and a tag is measured to be
// placed and then drawn; laying the text out each time cost more than drawing it.

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPoint;

namespace formlib::qt {

class CaptionLayout {
 public:
  CaptionLayout(const QString& text, const QFont& font);
  CaptionLayout(const CaptionLayout&) = delete;
  CaptionLayout& operator=(const CaptionLayout&) = delete;

  const QString& Text() const { return text_; }
  QFont Font() const { return layout_.font(); }
  // The size QFontMetrics::boundingRect gives a text without a carriage return, from the top
  // left: the widest line, trailing spaces included, by the lines' height, each rounded up.
  QSize BoundingSize() const;

  // Draws the caption with its top left at `top_left`, in the painter's pen.
  void Draw(QPainter& painter, const QPoint& top_left) const;

 private:
  QString text_;
  QTextLayout layout_;
  qreal width_ = 0;
  qreal height_ = 0;
};

}  // namespace formlib::qt
