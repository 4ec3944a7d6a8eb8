#pragma once

#include "controls/WinControl.h"

namespace formlib {

// TButton: a push button; a click runs OnClick.
class TButton : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  using TWinControl::TWinControl;
};

}  // namespace formlib
