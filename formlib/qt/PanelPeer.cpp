#include "PanelPeer.h"

#include <QLabel>

#include "Conversions.h"

namespace formlib::qt {

PanelPeer::PanelPeer(TPanel& panel, MouseEventFilter& mouse)
    : WidgetPeer(panel, new QLabel, mouse, NativeMouse::Swallowed) {
  auto* widget = static_cast<QLabel*>(Widget());
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignCenter);
  widget->setAutoFillBackground(true);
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
