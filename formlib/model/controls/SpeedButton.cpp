/*
 * Publishes the speed button's properties and loads its picture. The Glyph text in a form
 * description is a resource name, which LoadGlyph turns into bytes and then into the bitmap.
 */
#include "controls/SpeedButton.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"
#include "core/Resources.h"

namespace formlib {

const ClassInfo& TSpeedButton::StaticClassType() {
  static const ClassInfo info(
      "TSpeedButton", &TGraphicControl::StaticClassType(),
      {PublishedCaption(), PublishedFont(), PublishedParentFont(),
       TextProperty<&TSpeedButton::LoadGlyph>("Glyph"), PublishedOnClick(), PublishedOnMouseDown(),
       PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TSpeedButton(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TSpeedButton::StaticClassType);

void TSpeedButton::LoadGlyph(const std::string& resource_name) {
  glyph_.LoadFromBytes(LoadResource(resource_name));
  // The bitmap is changed in place and not through SetDisplayed, so the peer has to be told here,
  // after the new picture is loaded.
  NotifyPeer(ControlAspect::State);
}

}  // namespace formlib
