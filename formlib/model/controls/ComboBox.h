#pragma once

#include <utility>

#include "controls/WinControl.h"
#include "core/Strings.h"

namespace formlib {

// TComboBox: an edit field with a drop-down list. OnChange runs when the user types into the
// field or chooses an item from the list, not when the program sets the text.
class TComboBox : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit TComboBox(TComponent* owner);

  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  void SetItemTexts(std::vector<std::string> texts) { items_.SetItems(std::move(texts)); }
  int ItemHeight() const { return item_height_; }
  // The rows of the drop-down list are built at this height, so a change rebuilds them.
  void SetItemHeight(int item_height) {
    SetDisplayed(item_height_, item_height, ControlAspect::Content);
  }
  // Removes every item and empties the text.
  void Clear();

  const TNotifyEvent& OnChange() const { return on_change_; }
  void SetOnChange(TNotifyEvent handler) { on_change_ = std::move(handler); }

  // The user typed: the field now holds `text`.
  void EditText(std::string text);
  // The user chose item `index` from the list.
  void ChooseItem(int index);

 private:
  void ItemsChanged(TObject* sender);

  TStrings items_;
  int item_height_ = 16;
  TNotifyEvent on_change_;
};

}  // namespace formlib
