/*
 * Keeps at most one radio button checked among those that share a parent, when the change is made
 * through SetChecked. A user's click and a form description's Checked value both arrive there.
 */
#include "controls/RadioButton.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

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

static const StandardClassRegistration kRegistration(&TRadioButton::StaticClassType);

void TRadioButton::SetChecked(bool checked) {
  // Clearing a button ends here, so the SetChecked(false) calls below neither loop over siblings
  // again nor run OnClick. With A checked and B clicked, B stores true, A stores false and
  // returns, and only B goes on to its OnClick.
  if (!SetDisplayed(checked_, checked, ControlAspect::State) || !checked_) return;
  if (Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
      if (sibling && sibling != this) sibling->SetChecked(false);
    }
  }
  // The qualified call is needed: the class's own Click would call SetChecked(true), which returns
  // at once for a button already checked, and OnClick would not run.
  if (!Loading()) TControl::Click();
}

}  // namespace formlib
