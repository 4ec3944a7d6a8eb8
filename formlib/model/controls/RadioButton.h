#pragma once

#include "controls/WinControl.h"

namespace formlib {

// TRadioButton: checking one clears the other radio buttons of the same parent. OnClick runs
// when the button becomes checked, not when a checked button is clicked again.
class TRadioButton : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  using TWinControl::TWinControl;

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

 protected:
  void Click() override { SetChecked(true); }

 private:
  bool checked_ = false;
};

}  // namespace formlib
