#pragma once

#include "controls/WinControl.h"

namespace formlib {

class TPageControl;

// TTabSheet: one page of a page control. Only the active page is visible; the page control
// gives every page its bounds.
class TTabSheet : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  using TWinControl::TWinControl;

  // The page control this sheet is a page of: its parent, when that is a page control.
  TPageControl* PageControl() const;
  int PageIndex() const;
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int image_index) { image_index_ = image_index; }

 private:
  int image_index_ = -1;
};

}  // namespace formlib
