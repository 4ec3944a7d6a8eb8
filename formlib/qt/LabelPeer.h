#pragma once

#include <QColor>
#include <memory>

#include "CaptionLayout.h"
#include "GraphicPeer.h"
#include "controls/Label.h"

namespace formlib::qt {

// A label: plain text from the top left in the label's font, over its parent; a label of a
// colour of its own (not a system colour) is filled with it first.
class LabelPeer : public GraphicPeer {
 public:
  using ControlType = TLabel;
  explicit LabelPeer(TLabel& label) : GraphicPeer(label) {}

  void Update(ControlAspect aspect) override;

 protected:
  void PaintFace(QPainter& painter, Drawn& drawn, bool under_pointer) const override;

 private:
  // The caption as drawn: kept from paint to paint until the caption, the font, a colour or
  // the application's palette changes.
  struct Face {
    qint64 palette_key = 0;
    QColor text_colour;
    std::unique_ptr<CaptionLayout> caption;  // its text and font are the label's
  };
  const Face& CurrentFace() const;

  mutable std::unique_ptr<Face> face_;
};

}  // namespace formlib::qt
