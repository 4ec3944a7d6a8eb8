#include "controls/Button.h"

#include "controls/ControlProperties.h"

namespace formlib {

const ClassInfo& TButton::StaticClassType() {
  static const ClassInfo info(
      "TButton", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedFont(), PublishedParentFont(), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TButton(owner); });
  return info;
}

}  // namespace formlib
