#pragma once

#include "GraphicPeer.h"
#include "controls/Label.h"

namespace formlib::qt {

// A label: plain text from the top left in the label's font, over its parent; a label of a
// colour of its own (not a system colour) is filled with it first.
class LabelPeer : public GraphicPeer {
 public:
  using ControlType = TLabel;
  explicit LabelPeer(TLabel& label) : GraphicPeer(label) {}

 protected:
  void PaintFace(QPainter& painter, Drawn& drawn, bool under_pointer) const override;
};

}  // namespace formlib::qt
