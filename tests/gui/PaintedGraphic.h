#pragma once

// What the screen shows of a graphic control (a label, a speed button), which has no widget of
// its own: its parent's client widget is painted whole, and the record of that paint says
// whether the control was drawn, where, and with which font and text.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "GraphicPeer.h"
#include "WidgetPeer.h"

namespace formlib::qt {

struct PaintedGraphic {
  QWidget* host = nullptr;                  // the parent's client widget
  std::optional<GraphicPeer::Drawn> drawn;  // none when the paint left the control out
  QImage image;                             // the pixels of the control's rectangle
};

inline QWidget* HostOf(const TControl& graphic) {
  const WidgetPeer* parent = WidgetPeer::Of(graphic.Parent());
  return parent ? parent->ClientWidget() : nullptr;
}

inline PaintedGraphic PaintOf(const TControl& graphic) {
  const WidgetPeer* parent = WidgetPeer::Of(graphic.Parent());
  PaintedGraphic painted{HostOf(graphic), std::nullopt, {}};
  if (!painted.host || !parent->Graphics()) return painted;
  const QImage whole = painted.host->grab().toImage();
  for (const ObjectHandle& each : parent->Graphics()->LastPainted()) {
    if (each.Get() == &graphic) painted.drawn = GraphicPeer::Of(&graphic)->LastDrawn();
  }
  if (painted.drawn) painted.image = whole.copy(painted.drawn->bounds);
  return painted;
}

// Moves the pointer (without a button) to `at` in the client widget of the graphic control's
// parent, as the window system reports it.
inline void MovePointerTo(const TControl& graphic, QPoint at) {
  QWidget* host = HostOf(graphic);
  QMouseEvent move(QEvent::MouseMove, at, host->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(host, &move);
}

// The same, to the middle of the control.
inline void MovePointerOver(const TControl& graphic) {
  MovePointerTo(graphic,
                QPoint(graphic.Left() + graphic.Width() / 2, graphic.Top() + graphic.Height() / 2));
}

}  // namespace formlib::qt
