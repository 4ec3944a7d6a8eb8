#pragma once

#include "controls/WinControl.h"

namespace formlib {

// TPanel: a plain container with an optional caption and an outer bevel.
class TPanel : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  using TWinControl::TWinControl;

  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut bevel_outer);

 private:
  TBevelCut bevel_outer_ = bvRaised;
};

}  // namespace formlib
