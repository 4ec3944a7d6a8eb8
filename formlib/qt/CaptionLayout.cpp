#include "CaptionLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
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
    : layout_(TextAsDrawn(text), font) {
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  // Lines one under the other, each on a whole pixel after the one above (its unrounded height)
  // and the font's leading; none wrapped.
  const qreal leading = QFontMetricsF(font).leading();
  qreal bottom = 0;
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(kUnboundedWidth);
    const qreal top = line.lineNumber() == 0 ? 0 : std::ceil(bottom + leading);
    line.setPosition({0, top});
    bottom = top + line.ascent() + line.descent();
  }
  layout_.endLayout();
}

void CaptionLayout::Draw(QPainter& painter, const QPoint& top_left) const {
  layout_.draw(&painter, top_left);
}

}  // namespace formlib::qt
