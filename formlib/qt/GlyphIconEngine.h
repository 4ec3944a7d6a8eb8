#pragma once

// GlyphIconEngine: a speed button's glyph as an icon that keeps the picture's own size. A
// style asks an icon for a pixmap no larger than the room it has; a plain QIcon would shrink
// the picture into it, with blending. This one centres the picture at its own size in logical
// pixels and clips it to the room, and on a high-density screen enlarges each picture pixel to
// the device pixels it covers, without blending, as a bitmap is shown there.

#include <QIconEngine>
#include <QImage>

namespace formlib::qt {

class GlyphIconEngine : public QIconEngine {
 public:
  explicit GlyphIconEngine(QImage glyph);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  // `size` in device pixels, `scale` device pixels to a logical one.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;

 private:
  // Draws the picture centred in `room`, a rectangle of logical pixels.
  void PaintCentred(QPainter& painter, const QRectF& room) const;

  QImage glyph_;
};

}  // namespace formlib::qt
