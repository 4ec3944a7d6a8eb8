#pragma once

#include "core/Screen.h"

// Shows the hour-glass over the whole application while a file operation runs, and puts back
// the cursor that was there before when the operation ends, also when it fails.
class HourGlassCursor {
 public:
  HourGlassCursor() : previous_(formlib::Screen->Cursor()) {
    formlib::Screen->SetCursor(formlib::crHourGlass);
  }
  ~HourGlassCursor() { formlib::Screen->SetCursor(previous_); }
  HourGlassCursor(const HourGlassCursor&) = delete;
  HourGlassCursor& operator=(const HourGlassCursor&) = delete;

 private:
  formlib::TCursor previous_;
};
