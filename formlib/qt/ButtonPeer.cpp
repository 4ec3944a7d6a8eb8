/*
 * Creates the QPushButton that shows a TButton and hands it to WidgetPeer; the casts of Widget()
 * rely on the constructor passing that type.
 */
#include "ButtonPeer.h"

#include <QPushButton>

#include "Conversions.h"

namespace formlib::qt {

ButtonPeer::ButtonPeer(TButton& button, MouseEventFilter& mouse)
    : WidgetPeer(button, new QPushButton, mouse, NativeMouse::Swallowed) {
  ForwardKeyboardClicks(static_cast<QPushButton*>(Widget()));
}

void ButtonPeer::ApplyText() {
  static_cast<QPushButton*>(Widget())->setText(QtText(Control().Caption()));
}

}  // namespace formlib::qt
