#pragma once

#include "WidgetPeer.h"
#include "controls/Edit.h"

namespace formlib::qt {

// A one-line edit. What the user types enters the model through TEdit::EditText.
class EditPeer : public WidgetPeer {
 public:
  using ControlType = TEdit;
  EditPeer(TEdit& edit, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
};

}  // namespace formlib::qt
