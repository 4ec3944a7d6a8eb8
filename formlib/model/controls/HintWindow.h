#pragma once

// THintWindow: the application's hint window, created with the application object as its first
// component. It has no name, so every walk over the application's components passes it over.

#include "controls/WinControl.h"

namespace formlib {

class THintWindow : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit THintWindow(TComponent* owner);
};

}  // namespace formlib
