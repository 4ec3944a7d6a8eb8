#include "GraphicChildren.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <optional>
#include <utility>

#include "GraphicPeer.h"
#include "runtime/Input.h"

namespace formlib::qt {

GraphicChildren::GraphicChildren(TWinControl& container, QWidget& client,
                                 std::function<void()> hover_changed)
    : QObject(&client), container_(container.Handle()), hover_changed_(std::move(hover_changed)) {
  client.installEventFilter(this);
}

bool GraphicChildren::eventFilter(QObject* watched, QEvent* event) {
  auto* container = static_cast<TWinControl*>(container_.Get());
  if (!container) return false;
  const TControl* before = GraphicControlUnderPointer();
  switch (event->type()) {
    case QEvent::Paint:
      // The widget's own painting first (QObject::event is public), then its graphic children.
      watched->event(event);
      Paint(*static_cast<QWidget*>(watched), *static_cast<QPaintEvent*>(event));
      return true;
    case QEvent::MouseMove: {
      const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
      DispatchMouseHover(*container, point.x(), point.y());
      HoverChanged(before);
      return false;
    }
    case QEvent::Leave:
      DispatchMouseLeave(*container);
      HoverChanged(before);
      return false;
    default:
      return false;
  }
}

void GraphicChildren::Paint(QWidget& client, const QPaintEvent& event) {
  last_painted_.clear();
  const auto& container = *static_cast<const TWinControl*>(container_.Get());
  const TControl* under_pointer = GraphicControlUnderPointer();
  // Opened for the first child that needs it: most paints meet no graphic child.
  std::optional<QPainter> painter;
  // The children meeting the rectangles of the area, each painted once: the rectangle around
  // them all (a strip a tag left here, a moved control's rectangle there) can hold many children
  // that need no repaint.
  std::vector<TBounds> areas;
  for (const QRect& area : event.region()) {
    areas.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  for (TGraphicControl* child : container.GraphicControlsMeeting(areas)) {
    GraphicPeer* peer = GraphicPeer::Of(child);
    if (!peer) continue;
    if (!painter) painter.emplace(&client);
    peer->Paint(*painter, child == under_pointer);
    last_painted_.push_back(child->Handle());
  }
}

void GraphicChildren::HoverChanged(const TControl* before) {
  const TControl* now = GraphicControlUnderPointer();
  if (before == now) return;
  // A speed button draws itself raised while the pointer is over it.
  for (const TControl* changed : {before, now}) {
    const GraphicPeer* peer = GraphicPeer::Of(changed);
    if (peer && peer->Host()) peer->Host()->update(peer->Bounds());
  }
  hover_changed_();
}

}  // namespace formlib::qt
