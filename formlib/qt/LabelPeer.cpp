/*
 * Paints a label from a cached Face, which CurrentFace builds when a paint first needs it. Update
 * drops the Face on a change of text, font or colour, and a changed application palette shows at
 * the next paint through its cache key.
 */
#include "LabelPeer.h"

#include <QApplication>
#include <QPainter>
#include <optional>

#include "Conversions.h"
#include "FontMapping.h"

namespace formlib::qt {

void LabelPeer::Update(ControlAspect aspect) {
  // The Face holds no position, so other changes keep the laid-out caption.
  if (aspect == ControlAspect::Text || aspect == ControlAspect::Font ||
      aspect == ControlAspect::Color) {
    face_.reset();
  }
  GraphicPeer::Update(aspect);
}

void LabelPeer::PaintFace(QPainter& painter, Drawn& drawn, bool) const {
  const TControl& label = Control();
  if (const std::optional<QColor> fill = QtColor(label.Color())) {
    painter.fillRect(drawn.bounds, *fill);
  }
  const Face& face = CurrentFace();
  // Recorded before the return for an empty caption, so LastDrawn has the font and colour even
  // then.
  drawn.font = face.caption->Font();
  drawn.text = face.caption->Text();
  drawn.text_colour = face.text_colour;
  // As the style draws item text: nothing for an empty caption, else in the text colour.
  if (drawn.text.isEmpty()) return;
  painter.setPen(face.text_colour);
  face.caption->Draw(painter, drawn.bounds.topLeft());
}

const LabelPeer::Face& LabelPeer::CurrentFace() const {
  const QPalette defaults = QApplication::palette("QLabel");
  // The reference returned is good only until the Face is next replaced or dropped.
  if (face_ && face_->palette_key == defaults.cacheKey()) return *face_;
  const TControl& label = Control();
  QPalette palette = defaults;
  SetControlColours(palette, defaults, label.Font().Color(), label.Color());
  auto face = std::make_unique<Face>();
  face->palette_key = defaults.cacheKey();
  face->text_colour = palette.color(QPalette::WindowText);
  face->caption = std::make_unique<CaptionLayout>(QtText(label.Caption()), QtFont(label.Font()));
  face_ = std::move(face);
  return *face_;
}

}  // namespace formlib::qt
