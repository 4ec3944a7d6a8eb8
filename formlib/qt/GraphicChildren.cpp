#include "GraphicChildren.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <optional>
#include <utility>

#include "GraphicPeer.h"

namespace formlib::qt {

GraphicChildren::GraphicChildren(TWinControl& container, QWidget& client,
                                 std::function<void()> hover_changed)
    : QObject(&client), container_(container.Handle()), hover_changed_(std::move(hover_changed)) {
  client.installEventFilter(this);
}

TGraphicControl* GraphicChildren::UnderPointer() const {
  return static_cast<TGraphicControl*>(under_pointer_.Get());
}

bool GraphicChildren::eventFilter(QObject* watched, QEvent* event) {
  if (!container_.Get()) return false;
  switch (event->type()) {
    case QEvent::Paint:
      // The widget's own painting first (QObject::event is public), then its graphic children.
      watched->event(event);
      Paint(*static_cast<QWidget*>(watched), *static_cast<QPaintEvent*>(event));
      return true;
    case QEvent::MouseMove:
      Hover(TopmostAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
      return false;
    case QEvent::Leave:
      Hover(nullptr);
      return false;
    default:
      return false;
  }
}

void GraphicChildren::Paint(QWidget& client, const QPaintEvent& event) {
  last_painted_.clear();
  const TControl* under_pointer = UnderPointer();
  // Opened for the first child that needs it: most paints meet no graphic child.
  std::optional<QPainter> painter;
  for (GraphicPeer* peer : index_.Meeting(event.rect())) {
    const TControl& child = peer->Control();
    if (!painter) painter.emplace(&client);
    peer->Paint(*painter, &child == under_pointer);
    last_painted_.push_back(child.Handle());
  }
}

TGraphicControl* GraphicChildren::TopmostAt(QPoint point) const {
  const std::vector<GraphicPeer*> meeting = index_.Meeting(QRect(point, QSize(1, 1)));
  return meeting.empty() ? nullptr : static_cast<TGraphicControl*>(&meeting.back()->Control());
}

void GraphicChildren::Hover(TGraphicControl* control) {
  TControl* before = UnderPointer();
  if (before == control) return;
  under_pointer_ = control ? control->Handle() : ObjectHandle();
  // A speed button draws itself raised while the pointer is over it.
  auto* client = static_cast<QWidget*>(parent());
  for (const TControl* changed : {before, static_cast<TControl*>(control)}) {
    if (const GraphicPeer* peer = GraphicPeer::Of(changed)) client->update(peer->Bounds());
  }
  hover_changed_();
}

}  // namespace formlib::qt
