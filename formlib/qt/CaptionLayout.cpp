#include "CaptionLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace formlib::qt {

namespace {

// drawText without Qt::TextExpandTabs shows a tab or a carriage return as a space and breaks
// lines only at line feeds.
QString TextAsDrawn(QString text) {
  for (QChar& character : text) {
    if (character == u'\n') {
      character = QChar::LineSeparator;
    } else if (character == u'\t' || character == u'\r') {
      character = u' ';
    }
  }
  return text;
}

// Wide enough for any line; QTextLine keeps widths as 26.6 fixed point, so not the largest int.
constexpr qreal kUnboundedWidth = 1'000'000;

}  // namespace

CaptionLayout::CaptionLayout(const QString& text, const QFont& font)
    : text_(text), layout_(TextAsDrawn(text), font) {
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  // Lines one under the other, each on a whole pixel after the one above (its unrounded height)
  // and the font's leading; none wrapped.
  const QFontMetricsF metrics(font);
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(kUnboundedWidth);
    const qreal top = line.lineNumber() == 0 ? 0 : std::ceil(height_ + metrics.leading());
    line.setPosition({0, top});
    height_ = top + line.ascent() + line.descent();
    width_ = std::max(width_, line.naturalTextWidth());
  }
  layout_.endLayout();
  // An empty caption measures one line of the font.
  if (text.isEmpty()) height_ = metrics.height();
}

QSize CaptionLayout::BoundingSize() const {
  return QRectF(0, 0, width_, height_).toAlignedRect().size();
}

void CaptionLayout::Draw(QPainter& painter, const QPoint& top_left) const {
  layout_.draw(&painter, top_left);
}

}  // namespace formlib::qt
