#include "controls/RadioButton.h"

#include "controls/ControlProperties.h"

namespace formlib {

const ClassInfo& TRadioButton::StaticClassType() {
  static const ClassInfo info(
      "TRadioButton", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedFont(), PublishedParentFont(),
       BoolProperty<&TRadioButton::SetChecked>("Checked"), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TRadioButton(owner); });
  return info;
}

void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (checked_ && Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
      if (sibling && sibling != this) sibling->SetChecked(false);
    }
  }
  NotifyPeer(ControlAspect::Checked);
  if (checked_ && !Loading()) TControl::Click();
}

}  // namespace formlib
