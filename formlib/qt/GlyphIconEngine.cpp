#include "GlyphIconEngine.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <utility>

namespace formlib::qt {

GlyphIconEngine::GlyphIconEngine(QImage glyph) : glyph_(std::move(glyph)) {}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) {
  painter->save();
  painter->setClipRect(rect, Qt::IntersectClip);
  PaintCentred(*painter, rect);
  painter->restore();
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return scaledPixmap(size, mode, state, 1);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) {
  // A button squeezed to nothing asks for an empty picture, which no painter can draw on.
  if (size.isEmpty()) return {};
  QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  canvas.setDevicePixelRatio(scale);
  QPainter painter(&canvas);
  PaintCentred(painter, QRectF(QPointF(0, 0), QSizeF(size) / scale));
  painter.end();
  return QPixmap::fromImage(std::move(canvas));
}

QList<QSize> GlyphIconEngine::availableSizes(QIcon::Mode, QIcon::State) { return {glyph_.size()}; }

QIconEngine* GlyphIconEngine::clone() const { return new GlyphIconEngine(glyph_); }

void GlyphIconEngine::PaintCentred(QPainter& painter, const QRectF& room) const {
  // On whole logical pixels, so that each picture pixel covers the same device pixels as at the
  // room's corner; no smooth transformation, so that enlarging repeats pixels.
  const QPointF corner(room.left() + std::floor((room.width() - glyph_.width()) / 2),
                       room.top() + std::floor((room.height() - glyph_.height()) / 2));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(corner, QSizeF(glyph_.size())), glyph_);
}

}  // namespace formlib::qt
