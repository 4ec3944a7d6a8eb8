#pragma once

#include "controls/Control.h"
#include "core/CheckedPointer.h"

// The control the adjusters, the drag-move and the grab handles act on; null until the first
// selection, set by a selection only, and null again once that control is freed. The editor's
// unit defines it; the selection sets it.
extern formlib::CheckedPointer<formlib::TControl> FocusComponent;
