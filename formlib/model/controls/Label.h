#pragma once

#include "controls/Control.h"

namespace formlib {

// TLabel: a line of text on its parent. With AutoSize (the default) the label takes the size of
// its caption drawn in its font, as the backend measures it, once its description is read and
// whenever its caption or font changes; its Left and Top stay. A size set directly is kept until
// the caption or font next changes.
class TLabel : public TGraphicControl {
  FORMLIB_CLASS_INFO

 public:
  using TGraphicControl::TGraphicControl;

  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);

 protected:
  void TextChanged() override { AdjustSize(); }
  void FontChanged() override { AdjustSize(); }
  void Loaded() override { AdjustSize(); }

 private:
  // Takes the caption's measured size, unless AutoSize is off or a description is being read.
  void AdjustSize();

  bool auto_size_ = true;
};

}  // namespace formlib
