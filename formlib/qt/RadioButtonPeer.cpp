/*
 * Shows a control's caption and checked state on a QRadioButton, copying both from the model into
 * the widget.
 */
#include "RadioButtonPeer.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "Conversions.h"

namespace formlib::qt {

RadioButtonPeer::RadioButtonPeer(TRadioButton& radio_button, MouseEventFilter& mouse)
    : WidgetPeer(radio_button, new QRadioButton, mouse, NativeMouse::Swallowed) {
  auto* widget = static_cast<QRadioButton*>(Widget());
  // While auto-exclusive, Qt ignores unchecking the group's checked button, so ApplyState could
  // not clear it.
  widget->setAutoExclusive(false);
  ForwardKeyboardClicks(widget);
}

void RadioButtonPeer::ApplyText() {
  static_cast<QRadioButton*>(Widget())->setText(QtText(Control().Caption()));
}

void RadioButtonPeer::ApplyState() {
  auto* widget = static_cast<QRadioButton*>(Widget());
  // Keeps this copy from the model from emitting toggled.
  const QSignalBlocker quiet(widget);
  widget->setChecked(ControlAs<TRadioButton>().Checked());
}

}  // namespace formlib::qt
