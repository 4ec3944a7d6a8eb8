#include "LabelPeer.h"

#include <QLabel>

#include "Conversions.h"

namespace formlib::qt {

LabelPeer::LabelPeer(TLabel& label, MouseEventFilter& mouse)
    : WidgetPeer(label, new QLabel, mouse, NativeMouse::Swallowed) {
  auto* widget = static_cast<QLabel*>(Widget());
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  widget->setAutoFillBackground(true);
}

void LabelPeer::ApplyText() {
  static_cast<QLabel*>(Widget())->setText(QtText(Control().Caption()));
}

}  // namespace formlib::qt
