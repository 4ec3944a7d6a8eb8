#pragma once

#include "controls/WinControl.h"

namespace formlib {

// TGroupBox: a captioned frame around related controls; its radio buttons form one group.
class TGroupBox : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  using TWinControl::TWinControl;
};

}  // namespace formlib
