#pragma once

#include "WidgetPeer.h"
#include "controls/ComboBox.h"

namespace formlib::qt {

// An editable combo box. Typing enters the model through TComboBox::EditText, a choice from
// the list through TComboBox::ChooseItem; the list holds the model's items and nothing else,
// in rows of ItemHeight pixels.
class ComboBoxPeer : public WidgetPeer {
 public:
  using ControlType = TComboBox;
  ComboBoxPeer(TComboBox& combo_box, MouseEventFilter& mouse);

 protected:
  void ApplyText() override;
  void ApplyContent() override;
};

}  // namespace formlib::qt
