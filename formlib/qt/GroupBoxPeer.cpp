#include "GroupBoxPeer.h"

#include <QGroupBox>

#include "Conversions.h"

namespace formlib::qt {

GroupBoxPeer::GroupBoxPeer(TGroupBox& group_box, MouseEventFilter& mouse)
    : WidgetPeer(group_box, new QGroupBox, mouse, NativeMouse::Swallowed) {
  Widget()->setAutoFillBackground(true);
}

void GroupBoxPeer::ApplyText() {
  static_cast<QGroupBox*>(Widget())->setTitle(QtText(Control().Caption()));
}

}  // namespace formlib::qt
