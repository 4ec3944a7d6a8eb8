#include "controls/Label.h"

#include "controls/ControlProperties.h"

namespace formlib {

const ClassInfo& TLabel::StaticClassType() {
  static const ClassInfo info(
      "TLabel", &TGraphicControl::StaticClassType(),
      {PublishedCaption(), PublishedColor(), PublishedFont(), PublishedParentFont(),
       PublishedOnClick(), PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TLabel(owner); });
  return info;
}

}  // namespace formlib
