#pragma once

// CaptionLayout: a caption laid out once, at the top left of a box, exactly as the style's
// drawItemText lays it out there (QPainter::drawText with left, top alignment and no other
// flag), then drawn as often as needed without being laid out again. A label under a moving
// mark is repainted in thin strips, many times a second; laying its text out for each strip
// cost more than drawing it.

#include <QFont>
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

  // Draws the caption with its top left at `top_left`, in the painter's pen.
  void Draw(QPainter& painter, const QPoint& top_left) const;

 private:
  QTextLayout layout_;
};

}  // namespace formlib::qt
