#include "PanelPeer.h"

#include <QLabel>
#include <QPainter>

#include "Conversions.h"

namespace formlib::qt {

namespace {

// Up to this area a panel (a grab handle, a colour swatch) fills itself in its paint event
// rather than having Qt fill its background: Qt then repaints its old and new rectangles when
// it moves instead of copying its pixels, which for so small a widget costs a fraction of the
// copy and its region bookkeeping. A larger panel keeps the copy.
constexpr qint64 kRepaintedWhenMovedArea = 16 * 16;

// Fills itself with its background when Qt does not, then draws its bevel and caption.
class PanelWidget : public QLabel {
 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!autoFillBackground()) QPainter(this).fillRect(rect(), palette().brush(backgroundRole()));
    // Without a caption or a bevel the frame would draw nothing.
    if (text().isEmpty() && frameShape() == QFrame::NoFrame) return;
    QLabel::paintEvent(event);
  }
};

}  // namespace

PanelPeer::PanelPeer(TPanel& panel, MouseEventFilter& mouse)
    : WidgetPeer(panel, new PanelWidget, mouse, NativeMouse::Swallowed) {
  auto* widget = static_cast<QLabel*>(Widget());
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignCenter);
  widget->setAutoFillBackground(true);
}

void PanelPeer::ApplyBounds() {
  WidgetPeer::ApplyBounds();
  const QSize size = Widget()->size();
  // In 64 bits: a widget may be as large as QWIDGETSIZE_MAX each way.
  const qint64 area = qint64{size.width()} * size.height();
  Widget()->setAutoFillBackground(area > kRepaintedWhenMovedArea);
}

void PanelPeer::ApplyText() {
  static_cast<QLabel*>(Widget())->setText(QtText(Control().Caption()));
}

void PanelPeer::ApplyState() {
  auto* widget = static_cast<QLabel*>(Widget());
  switch (ControlAs<TPanel>().BevelOuter()) {
    case bvRaised:
      widget->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case bvLowered:
      widget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case bvNone:
    case bvSpace:
      widget->setFrameStyle(QFrame::NoFrame);
      break;
  }
}

}  // namespace formlib::qt
