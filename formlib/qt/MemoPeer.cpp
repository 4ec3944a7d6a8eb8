/*
 * Shows a memo's lines in a plain text editor, replacing its whole text whenever content is
 * applied.
 */
#include "MemoPeer.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "Conversions.h"

namespace formlib::qt {

MemoPeer::MemoPeer(TMemo& memo, MouseEventFilter& mouse)
    : WidgetPeer(memo, new QPlainTextEdit, mouse, NativeMouse::Passed) {
  // Mouse events of a scroll area arrive at its viewport, so that needs its own registration.
  ReceiveMouseOf(static_cast<QPlainTextEdit*>(Widget())->viewport(), NativeMouse::Passed);
}

QWidget* MemoPeer::ClientWidget() const {
  auto* editor = static_cast<QPlainTextEdit*>(Widget());
  return editor ? editor->viewport() : nullptr;
}

void MemoPeer::ApplyContent() {
  const TStrings& lines = ControlAs<TMemo>().Lines();
  QStringList texts;
  texts.reserve(lines.Count());
  for (int i = 0; i < lines.Count(); ++i) texts.append(QtText(lines.Strings(i)));
  // Separators only: two lines "a" and "b" give "a\nb".
  static_cast<QPlainTextEdit*>(Widget())->setPlainText(texts.join(QLatin1Char('\n')));
}

}  // namespace formlib::qt
