#include "GraphicPeer.h"

#include <QPainter>

#include "Conversions.h"
#include "WidgetPeer.h"
#include "controls/WinControl.h"

namespace formlib::qt {

GraphicPeer::GraphicPeer(TControl& control) : control_(control.Handle()) { Repaint(); }

GraphicPeer::~GraphicPeer() {
  if (host_) host_->update(shown_);
}

void GraphicPeer::Update(ControlAspect aspect) {
  // Without a widget of its own the control has no tool tip; nothing it shows changes.
  if (aspect == ControlAspect::Hint) return;
  if (aspect == ControlAspect::Cursor) {
    // The parent's widget shows the cursor of the graphic child under the pointer; the control
    // looks the same, so nothing is repainted.
    if (WidgetPeer* parent = WidgetPeer::Of(Control().Parent())) parent->UpdateCursor();
    return;
  }
  Repaint();
  accessible_.Changed(aspect);
}

TPoint GraphicPeer::ClientOrigin() const { return Control().CornerOnScreen(); }

void GraphicPeer::Paint(QPainter& painter, bool under_pointer) {
  drawn_ = Drawn{Bounds(), {}, {}, {}};
  painter.save();
  painter.setClipRect(drawn_.bounds, Qt::IntersectClip);
  PaintFace(painter, drawn_, under_pointer);
  painter.restore();
}

QRect GraphicPeer::Bounds() const {
  const TControl& control = Control();
  return QtBounds(control.Left(), control.Top(), control.Width(), control.Height());
}

GraphicPeer* GraphicPeer::Of(const TControl* control) {
  return control ? dynamic_cast<GraphicPeer*>(control->Peer()) : nullptr;
}

TControl& GraphicPeer::Control() const {
  // A control destroys its peer, so the handle is valid for as long as the peer lives.
  return *static_cast<TControl*>(control_.Get());
}

void GraphicPeer::Repaint() {
  const WidgetPeer* parent = WidgetPeer::Of(Control().Parent());
  QWidget* host = parent ? parent->ClientWidget() : nullptr;
  const QRect now = host && Control().Visible() ? Bounds() : QRect();
  if (host_ && (host_ != host || shown_ != now)) host_->update(shown_);
  if (host) host->update(now);
  const bool new_host = host_ != host;
  if (new_host) accessible_.Leave();
  host_ = host;
  shown_ = now;
  if (new_host) accessible_.Enter();
}

}  // namespace formlib::qt
