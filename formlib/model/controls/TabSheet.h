#pragma once

#include "controls/WinControl.h"

namespace formlib {

class TPageControl;

// TTabSheet: one page of a page control. Only the active page is visible. A page always fills
// its page control's page area: any other bounds it is given are taken back at once.
class TTabSheet : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  using TWinControl::TWinControl;

  // The page control this sheet is a page of: its parent, when that is a page control.
  TPageControl* PageControl() const;
  int PageIndex() const;
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int image_index) { image_index_ = image_index; }
  // Takes the page control's page area as the sheet's bounds; nothing outside a page control.
  void FillPageArea();

 protected:
  void BoundsChanged() override { FillPageArea(); }

 private:
  int image_index_ = -1;
};

}  // namespace formlib
