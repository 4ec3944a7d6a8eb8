/*
 * Publishes the panel's properties, registers the class and stores its bevel. A BevelOuter value
 * in a form description passes through ToBevelCut and ends in SetBevelOuter, the same setter that
 * program code calls.
 */
#include "controls/Panel.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

namespace {

// The names and numbers in the table come from TBevelCut itself, so casting the number AsEnum
// picks from it gives back a real enumerator.
TBevelCut ToBevelCut(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {{"bvNone", static_cast<int>(bvNone)},
                                                         {"bvLowered", static_cast<int>(bvLowered)},
                                                         {"bvRaised", static_cast<int>(bvRaised)},
                                                         {"bvSpace", static_cast<int>(bvSpace)}};
  return static_cast<TBevelCut>(value.AsEnum(kNames));
}

}  // namespace

const ClassInfo& TPanel::StaticClassType() {
  // A function-local static is built on the first call, and asking for the parent's record here
  // builds that one first, whatever order the source files are initialised in.
  static const ClassInfo info(
      "TPanel", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedColor(), PublishedFont(), PublishedParentFont(),
       ValueProperty<&TPanel::SetBevelOuter, &ToBevelCut>("BevelOuter"), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TPanel(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TPanel::StaticClassType);

void TPanel::SetBevelOuter(TBevelCut bevel_outer) {
  SetDisplayed(bevel_outer_, bevel_outer, ControlAspect::State);
}

}  // namespace formlib
