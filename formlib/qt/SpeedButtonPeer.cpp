#include "SpeedButtonPeer.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include "Conversions.h"

namespace formlib::qt {

namespace {

// The glyph's pixels, with every pixel of the bottom-left pixel's colour transparent; a null
// image when the bytes are not a picture Qt can read.
QImage TransparentGlyph(const TBitmap& glyph) {
  const QByteArray bytes =
      QByteArray::fromRawData(glyph.Bytes().data(), static_cast<qsizetype>(glyph.Bytes().size()));
  QImage image = QImage::fromData(bytes, "BMP");
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent_colour = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (row[x] == transparent_colour) row[x] = qRgba(0, 0, 0, 0);
    }
  }
  return image;
}

void ChooseButtonStyle(QToolButton& button) {
  if (button.icon().isNull()) {
    button.setToolButtonStyle(Qt::ToolButtonTextOnly);
  } else {
    button.setToolButtonStyle(button.text().isEmpty() ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextBesideIcon);
  }
}

}  // namespace

SpeedButtonPeer::SpeedButtonPeer(TSpeedButton& speed_button, MouseEventFilter& mouse)
    : WidgetPeer(speed_button, new QToolButton, mouse, NativeMouse::Swallowed) {
  auto* widget = static_cast<QToolButton*>(Widget());
  widget->setAutoRaise(true);
  ForwardKeyboardClicks(widget);
}

void SpeedButtonPeer::ApplyText() {
  auto* widget = static_cast<QToolButton*>(Widget());
  widget->setText(QtText(Control().Caption()));
  ChooseButtonStyle(*widget);
}

void SpeedButtonPeer::ApplyState() {
  auto* widget = static_cast<QToolButton*>(Widget());
  const QImage glyph = TransparentGlyph(ControlAs<TSpeedButton>().Glyph());
  widget->setIcon(glyph.isNull() ? QIcon() : QIcon(QPixmap::fromImage(glyph)));
  if (!glyph.isNull()) widget->setIconSize(glyph.size());
  ChooseButtonStyle(*widget);
}

}  // namespace formlib::qt
