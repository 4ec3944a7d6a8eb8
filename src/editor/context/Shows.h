#pragma once

#include "controls/Control.h"

// Whether `control` shows: it and every control it stands in are visible (a tab page switched
// away is not).
inline bool Shows(const formlib::TControl& control) {
  for (const formlib::TControl* shown = &control; shown; shown = shown->Parent()) {
    if (!shown->Visible()) return false;
  }
  return true;
}
