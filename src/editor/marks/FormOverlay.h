#pragma once

// Where the editor draws over a form: the form a control stands on, and a control's outer
// rectangle in that form's client coordinates. Marks drawn there (an outline, a tag) lie over
// every control of the form, so nothing between the control and its form clips them.

#include "controls/Control.h"
#include "controls/WinControl.h"

// The form (the topmost parent) `control` stands on; null for a control without a parent.
formlib::TWinControl* FormUnder(const formlib::TControl& control);

// `control`'s outer rectangle in the client coordinates of FormUnder(control).
formlib::TBounds BoundsInForm(const formlib::TControl& control, const formlib::TWinControl& form);
