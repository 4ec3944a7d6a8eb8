#include "LabelPeer.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <optional>

#include "Conversions.h"
#include "FontMapping.h"

namespace formlib::qt {

void LabelPeer::PaintFace(QPainter& painter, Drawn& drawn, bool) const {
  const TControl& label = Control();
  if (const std::optional<QColor> fill = QtColor(label.Color())) {
    painter.fillRect(drawn.bounds, *fill);
  }
  const QPalette defaults = QApplication::palette("QLabel");
  QPalette palette = defaults;
  SetControlColours(palette, defaults, label.Font().Color(), label.Color());
  drawn.font = QtFont(label.Font());
  drawn.text = QtText(label.Caption());
  drawn.text_colour = palette.color(QPalette::WindowText);
  painter.setFont(drawn.font);
  QApplication::style()->drawItemText(&painter, drawn.bounds,
                                      Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight,
                                      palette, true, drawn.text, QPalette::WindowText);
}

}  // namespace formlib::qt
