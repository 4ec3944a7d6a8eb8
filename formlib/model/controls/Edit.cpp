/*
 * Describes the one-line text box to the class system and sets its starting state. User edits
 * enter through EditText, while SetText alone changes the text without running OnChange.
 */
#include "controls/Edit.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TEdit::StaticClassType() {
  static const ClassInfo info(
      "TEdit", &TWinControl::StaticClassType(),
      {PublishedText(), PublishedColor(), PublishedFont(), PublishedParentFont(),
       TextProperty<&TWinControl::SetImeName>("ImeName"),
       EventProperty<&TEdit::SetOnChange>("OnChange"), PublishedOnClick(), PublishedOnMouseDown(),
       PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TEdit(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TEdit::StaticClassType);

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetTabStop(true);
}

// Stores before notifying, so the handler sees the new text, even when it equals the old one.
void TEdit::EditText(std::string text) {
  SetText(std::move(text));
  on_change_(this);
}

}  // namespace formlib
