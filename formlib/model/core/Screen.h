#pragma once

// TScreen: the application-wide cursor. While it is not crDefault it shows over every control,
// whatever cursor a control names itself.

#include "core/Types.h"

namespace formlib {

class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

 private:
  TCursor cursor_ = crDefault;
};

// The screen object of the running program; set by ApplicationScope.
extern TScreen* Screen;

}  // namespace formlib
