/*
 * Publishes the status bar's properties, registers the class and stores its text. SimpleText and
 * SimplePanel both report a change of the Text aspect, since either one alters what the bar shows.
 */
#include "controls/StatusBar.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TStatusBar::StaticClassType() {
  static const ClassInfo info(
      "TStatusBar", &TWinControl::StaticClassType(),
      {PublishedColor(), PublishedFont(), PublishedParentFont(),
       TextProperty<&TStatusBar::SetSimpleText>("SimpleText"),
       BoolProperty<&TStatusBar::SetSimplePanel>("SimplePanel"), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TStatusBar(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TStatusBar::StaticClassType);

// The text is stored whatever SimplePanel says, so it can be set while the panel is off.
void TStatusBar::SetSimpleText(std::string text) {
  SetDisplayed(simple_text_, std::move(text), ControlAspect::Text);
}

}  // namespace formlib
