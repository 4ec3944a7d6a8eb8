/*
 * Paints a button's face with the style's tool button drawing instead of a native widget. The
 * glyph's bytes are decoded into an icon and a size at construction and again on each State
 * update, and PaintFace only reads these. Font, caption and colours are taken from the control at
 * each paint, so nothing here has to be refreshed when they change.
 */
#include "SpeedButtonPeer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

#include "Conversions.h"
#include "FontMapping.h"
#include "GlyphIconEngine.h"

namespace formlib::qt {

namespace {

// The glyph's pixels, with every pixel of the bottom-left pixel's colour transparent; a null
// image when the bytes are not a picture Qt can read.
QImage TransparentGlyph(const TBitmap& glyph) {
  // The byte array borrows the glyph's memory without copying; that suffices because fromData
  // decodes into an image with its own pixels.
  const QByteArray bytes =
      QByteArray::fromRawData(glyph.Bytes().data(), static_cast<qsizetype>(glyph.Bytes().size()));
  QImage image = QImage::fromData(bytes, "BMP");
  if (image.isNull()) return image;
  // ARGB32 provides the alpha channel and one 32-bit QRgb per pixel, which the row cast below
  // depends on.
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

Qt::ToolButtonStyle ButtonStyle(bool has_glyph, bool has_text) {
  if (!has_glyph) return Qt::ToolButtonTextOnly;
  return has_text ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
}

// The colours of a tool button, with the button's font colour and colour where they are no
// system colours.
QPalette ButtonPalette(const TControl& button) {
  const QPalette defaults = QApplication::palette("QToolButton");
  QPalette palette = defaults;
  SetControlColours(palette, defaults, button.Font().Color(), button.Color());
  return palette;
}

}  // namespace

SpeedButtonPeer::SpeedButtonPeer(TSpeedButton& speed_button) : GraphicPeer(speed_button) {
  LoadGlyph();
}

void SpeedButtonPeer::Update(ControlAspect aspect) {
  // The icon is replaced before the base class reacts, so whatever it does finds the new picture.
  if (aspect == ControlAspect::State) LoadGlyph();
  GraphicPeer::Update(aspect);
}

void SpeedButtonPeer::PaintFace(QPainter& painter, Drawn& drawn, bool under_pointer) const {
  const TControl& button = Control();
  QStyleOptionToolButton option;
  option.rect = drawn.bounds;
  option.state = QStyle::State_Enabled | QStyle::State_AutoRaise | QStyle::State_Raised;
  if (under_pointer) option.state |= QStyle::State_MouseOver;
  option.palette = ButtonPalette(button);
  option.font = QtFont(button.Font());
  option.fontMetrics = QFontMetrics(option.font);
  option.text = QtText(button.Caption());
  option.icon = glyph_;
  option.iconSize = glyph_size_;
  option.toolButtonStyle = ButtonStyle(!glyph_.isNull(), !option.text.isEmpty());
  option.subControls = QStyle::SC_ToolButton;
  option.activeSubControls = QStyle::SC_None;
  // Reports back the font, text and text colour this face is drawn with.
  drawn.font = option.font;
  drawn.text = option.text;
  drawn.text_colour = option.palette.color(QPalette::ButtonText);
  painter.setFont(option.font);
  QApplication::style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter);
}

void SpeedButtonPeer::LoadGlyph() {
  const QImage glyph = TransparentGlyph(ControlAs<TSpeedButton>().Glyph());
  // QIcon takes ownership of the engine. An unreadable picture leaves a null icon, which makes
  // PaintFace choose the text-only style.
  glyph_ = glyph.isNull() ? QIcon() : QIcon(new GlyphIconEngine(glyph));
  glyph_size_ = glyph.size();
}

}  // namespace formlib::qt
