#pragma once

#include "controls/WinControl.h"
#include "core/Strings.h"

namespace formlib {

// TListBox: a list of items in rows of ItemHeight pixels, the first shown row being TopIndex.
class TListBox : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit TListBox(TComponent* owner);

  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemHeight() const { return item_height_; }
  // The rows are built at this height, so a change rebuilds them.
  void SetItemHeight(int item_height) {
    SetDisplayed(item_height_, item_height, ControlAspect::Content);
  }
  // The first visible row; the peer keeps it up to date when the user scrolls.
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int top_index) { SetDisplayed(top_index_, top_index, ControlAspect::State); }
  void Clear() { items_.Clear(); }
  // The selected row, -1 for none. The peer shows it and keeps it up to date when the user
  // selects a row; a change of the items leaves no row selected.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int item_index) { SetDisplayed(item_index_, item_index, ControlAspect::State); }

  // The index of the item whose row holds `point` (client coordinates). A point outside the
  // client area gives -1; a point below the last item gives -1 when `existing`, else Count.
  int ItemAtPos(TPoint point, bool existing) const;

 private:
  void ItemsChanged(TObject* sender);

  TStrings items_;
  int item_height_ = 16;
  int top_index_ = 0;
  int item_index_ = -1;
};

}  // namespace formlib
