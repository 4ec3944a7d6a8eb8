#pragma once

// Which window system the program's windows are on, where the backend must act differently.

namespace formlib::qt {

// True on a Wayland compositor, where a client can neither place its windows, nor stack them
// above other programs' windows, nor hold the pointer beyond them.
bool OnWayland();

}  // namespace formlib::qt
