#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/WinControl.h"
#include "core/StoreChanged.h"

namespace formlib {

// One column of a list view, with its header caption.
class TListColumn : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) {
    if (StoreChanged(caption_, std::move(caption))) on_change_(this);
  }
  // Runs after every change of the caption.
  void SetOnChange(TNotifyEvent handler) { on_change_ = std::move(handler); }

 private:
  std::string caption_;
  TNotifyEvent on_change_;
};

// TListView: a list shown in columns, each with a header caption; a column reports a new
// caption to the list view, which shows it at once.
class TListView : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit TListView(TComponent* owner);

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // Throws EListError for an index out of range.
  TListColumn& Column(int index) const;
  TListColumn& AddColumn(std::string caption);

 private:
  void ColumnChanged(TObject* sender);

  std::vector<std::unique_ptr<TListColumn>> columns_;
};

}  // namespace formlib
