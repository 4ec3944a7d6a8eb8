#pragma once

// The platform's display of a TPopupMenu. The item the user chooses enters the model through
// DispatchMenuItemChosen (runtime/Input.h); a menu the user dismisses runs nothing. Destroying
// the peer closes the menu.

#include "core/Types.h"

namespace formlib {

class PopupMenuPeer {
 public:
  virtual ~PopupMenuPeer() = default;
  // Shows the menu's items as they are now at the screen point `screen` and returns at once; a
  // menu already showing is closed first.
  virtual void Popup(TPoint screen) = 0;
  // Closes the menu if it shows.
  virtual void Close() = 0;
};

}  // namespace formlib
