/*
 * Describes the push button to the class system: its published properties and how to create one.
 */
#include "controls/Button.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TButton::StaticClassType() {
  static const ClassInfo info(
      "TButton", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedFont(), PublishedParentFont(), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TButton(owner); });
  return info;
}

// An object at file level, so the class registers itself without a call from other code.
static const StandardClassRegistration kRegistration(&TButton::StaticClassType);

}  // namespace formlib
