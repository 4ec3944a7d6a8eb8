#pragma once

#include <vector>

#include "controls/WinControl.h"

namespace formlib {

class TTabSheet;

// TPageControl: a set of tabbed pages (its tab-sheet children). Activating a page makes it the
// one visible page.
class TPageControl : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  // Where the pages sit inside the control: below the row of tabs, inside a thin border.
  static constexpr int kPageLeft = 4;
  static constexpr int kPageTop = 28;

  using TWinControl::TWinControl;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Throws EListError for an index out of range.
  TTabSheet* Pages(int index) const;
  // The index of `page` among the pages; -1 when it is not one of them.
  int IndexOfPage(const TTabSheet& page) const;
  TTabSheet* ActivePage() const { return active_page_; }
  void SetActivePage(TTabSheet* page);
  // The rectangle every page fills, in the control's client coordinates.
  TBounds PageArea() const;

 protected:
  void ControlInserted(TControl* control) override;
  void ControlRemoved(TControl* control) override;
  void BoundsChanged() override;

 private:
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_page_ = nullptr;
};

}  // namespace formlib
