#pragma once

#include "WidgetPeer.h"
#include "controls/Form.h"

namespace formlib::qt {

// A form as a top-level window: the widget is the client area, the window system adds the
// frame. The native close box asks the model (TForm::Close) instead of closing the window.
class FormPeer : public WidgetPeer {
 public:
  using ControlType = TForm;
  FormPeer(TForm& form, MouseEventFilter& mouse);

 protected:
  void ApplyBounds() override;
  void ApplyVisible() override;
  void ApplyText() override;
  void ApplyParent() override;
  // The form style and border icons, as window flags.
  void ApplyState() override;

 private:
  Qt::WindowFlags applied_flags_;
};

}  // namespace formlib::qt
