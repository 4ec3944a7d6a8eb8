#include "EditPeer.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "Conversions.h"
#include "runtime/Input.h"

namespace formlib::qt {

EditPeer::EditPeer(TEdit& edit, MouseEventFilter& mouse)
    : WidgetPeer(edit, new QLineEdit, mouse, NativeMouse::Passed) {
  QObject::connect(
      static_cast<QLineEdit*>(Widget()), &QLineEdit::textEdited, SignalContext(),
      [this](const QString& text) { DispatchTextEdited(ControlAs<TEdit>(), ModelText(text)); });
}

void EditPeer::ApplyText() {
  auto* widget = static_cast<QLineEdit*>(Widget());
  const QString text = QtText(Control().Text());
  // Setting the text the user has just typed would move the caret to the end.
  if (widget->text() == text) return;
  const QSignalBlocker quiet(widget);
  widget->setText(text);
}

}  // namespace formlib::qt
