/*
 * Passes a cursor change on to the current backend, skipping calls that would change nothing.
 */
#include "core/Screen.h"

#include "core/Backend.h"

namespace formlib {

TScreen* Screen = nullptr;

void TScreen::SetCursor(TCursor cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  CurrentBackend().SetScreenCursor(cursor);
}

}  // namespace formlib
