/*
 * Shows a status bar's text on a sunken QLabel, with the look fixed once in the constructor and
 * the text refreshed by ApplyText.
 */
#include "StatusBarPeer.h"

#include <QLabel>

#include "Conversions.h"

namespace formlib::qt {

StatusBarPeer::StatusBarPeer(TStatusBar& status_bar, MouseEventFilter& mouse)
    : WidgetPeer(status_bar, new QLabel, mouse, NativeMouse::Swallowed) {
  auto* widget = static_cast<QLabel*>(Widget());
  // QLabel would otherwise guess the format and render text that looks like HTML as rich text.
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  widget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  widget->setMargin(1);
  widget->setAutoFillBackground(true);
}

void StatusBarPeer::ApplyText() {
  const TStatusBar& status_bar = ControlAs<TStatusBar>();
  static_cast<QLabel*>(Widget())->setText(status_bar.SimplePanel() ? QtText(status_bar.SimpleText())
                                                                   : QString());
}

}  // namespace formlib::qt
