#pragma once

// What assistive technology calls a control: the text a user reads on it, or the control's Name
// where it shows none. One answer for windowed and graphic controls alike.

#include <QString>

#include "controls/Control.h"

namespace formlib::qt {

// The caption or text; for a chart its title, for a status bar the text it shows. A control
// that shows no such text (a panel without caption, a glyph-only speed button) and a control the
// user types into (an edit, a memo, a combo box, whose text is their value and changes with
// every key) go by their Name.
QString AccessibleName(const TControl& control);

// The control's Name, which identifies it where the accessible name is a caption; empty where
// the name is the Name already.
QString AccessibleDescription(const TControl& control);

}  // namespace formlib::qt
