/*
 * Describes the group box class: its published properties and mouse events, and a factory that
 * makes one for a given owner. A static registration object passes the description on.
 */
#include "controls/GroupBox.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TGroupBox::StaticClassType() {
  static const ClassInfo info(
      "TGroupBox", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedColor(), PublishedFont(), PublishedParentFont(),
       PublishedOnClick(), PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TGroupBox(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TGroupBox::StaticClassType);

}  // namespace formlib
