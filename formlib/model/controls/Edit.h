#pragma once

#include <utility>

#include "controls/WinControl.h"

namespace formlib {

// TEdit: a one-line text box. OnChange runs at every edit the user makes.
class TEdit : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit TEdit(TComponent* owner);

  const TNotifyEvent& OnChange() const { return on_change_; }
  void SetOnChange(TNotifyEvent handler) { on_change_ = std::move(handler); }
  // The user changed the text (a keystroke, a paste).
  void EditText(std::string text);

 private:
  TNotifyEvent on_change_;
};

}  // namespace formlib
