#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/WinControl.h"

namespace formlib {

// One column of a list view, with its header caption.
class TListColumn : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  std::string caption_;
};

// TListView: a list shown in columns, each with a header caption.
class TListView : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit TListView(TComponent* owner);

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // Throws EListError for an index out of range.
  TListColumn& Column(int index) const;
  TListColumn& AddColumn(std::string caption);

 private:
  std::vector<std::unique_ptr<TListColumn>> columns_;
};

}  // namespace formlib
