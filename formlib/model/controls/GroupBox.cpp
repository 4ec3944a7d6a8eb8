#include "controls/GroupBox.h"

#include "controls/ControlProperties.h"

namespace formlib {

const ClassInfo& TGroupBox::StaticClassType() {
  static const ClassInfo info(
      "TGroupBox", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedColor(), PublishedFont(), PublishedParentFont(),
       PublishedOnClick(), PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TGroupBox(owner); });
  return info;
}

}  // namespace formlib
