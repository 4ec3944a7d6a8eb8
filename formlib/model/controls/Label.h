#pragma once

#include "controls/Control.h"

namespace formlib {

// TLabel: a line of text on its parent.
class TLabel : public TGraphicControl {
  FORMLIB_CLASS_INFO

 public:
  using TGraphicControl::TGraphicControl;
};

}  // namespace formlib
