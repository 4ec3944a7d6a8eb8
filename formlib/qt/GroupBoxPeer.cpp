#include "GroupBoxPeer.h"

#include <qdrawutil.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QStylePainter>

#include "Conversions.h"

namespace formlib::qt {

namespace {

// A group box drawn as the form library draws one, whatever the style does with its title: the
// frame starts half a caption height below the top, and the caption stands in its top line.
// Children keep their own positions from the box's top-left corner.
class CaptionedFrame : public QGroupBox {
 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    const QFontMetrics metrics(font());
    // An etched line, drawn here: styles place their own group box frame below the title. A box
    // lower than half its caption has no room for it.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
    if (frame.isValid()) qDrawShadeRect(&painter, frame, palette(), true, 1);
    if (title().isEmpty()) return;
    // The caption's background interrupts the frame's top line.
    const int padding = metrics.averageCharWidth() / 2 + 1;
    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * padding,
                        metrics.height());
    painter.fillRect(caption, palette().brush(backgroundRole()));
    painter.drawItemText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         title(), foregroundRole());
  }

 private:
  static constexpr int kCaptionIndent = 6;
};

}  // namespace

GroupBoxPeer::GroupBoxPeer(TGroupBox& group_box, MouseEventFilter& mouse)
    : WidgetPeer(group_box, new CaptionedFrame, mouse, NativeMouse::Swallowed) {
  Widget()->setAutoFillBackground(true);
}

void GroupBoxPeer::ApplyText() {
  static_cast<QGroupBox*>(Widget())->setTitle(QtText(Control().Caption()));
}

}  // namespace formlib::qt
