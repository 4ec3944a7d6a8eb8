/*
 * Climbs to a control's topmost parent, and converts its corner through screen coordinates, so
 * nested parents need no adding up.
 */
#include "editor/marks/FormOverlay.h"

using namespace formlib;

TWinControl* FormUnder(const TControl& control) {
  TWinControl* form = control.Parent();
  while (form && form->Parent()) form = form->Parent();
  return form;
}

TBounds BoundsInForm(const TControl& control, const TWinControl& form) {
  const TPoint corner = form.ScreenToClient(control.CornerOnScreen());
  return {corner.x, corner.y, control.Width(), control.Height()};
}
