#pragma once

#include <QIcon>
#include <QSize>

#include "GraphicPeer.h"
#include "controls/SpeedButton.h"

namespace formlib::qt {

// A speed button: a flat tool button, raised while the pointer is over it, showing its glyph at
// the picture's own size with the colour of the glyph's bottom-left pixel drawn transparent,
// and its caption beside the glyph.
class SpeedButtonPeer : public GraphicPeer {
 public:
  using ControlType = TSpeedButton;
  explicit SpeedButtonPeer(TSpeedButton& speed_button);

  void Update(ControlAspect aspect) override;

 protected:
  void PaintFace(QPainter& painter, Drawn& drawn, bool under_pointer) const override;

 private:
  void LoadGlyph();

  // The glyph as drawn, made once per picture; null without a picture Qt can read.
  QIcon glyph_;
  QSize glyph_size_;
};

}  // namespace formlib::qt
