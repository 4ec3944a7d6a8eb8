#pragma once

// The one place where input enters the model. Backends (and the headless input driver) call
// these with the control that received the input and coordinates in that control's client
// area. The dispatcher honours the mouse capture, gives a left-button press the capture until
// the button is released, turns a left press and release on the same control into a click, and
// shows any Exception a handler raises through the application's default handler: no exception
// leaves a dispatch function.

#include "core/Types.h"

namespace formlib {

class TControl;

enum class MouseAction { Down, Move, Up };

void DispatchMouse(TControl& receiver, MouseAction action, TMouseButton button, TShiftState shift,
                   int x, int y);
// A click that does not come from the mouse (the space bar on a focused button).
void DispatchClick(TControl& control);

// The control that receives all mouse input while it holds the capture; null for none.
void SetCaptureControl(TControl* control);
TControl* GetCaptureControl();

// Runs `handler` at the event boundary: an Exception it raises is shown by the application's
// default handler and goes no further.
template <typename Handler>
void RunEventHandler(Handler&& handler);

void HandleEventException();

template <typename Handler>
void RunEventHandler(Handler&& handler) {
  try {
    handler();
  } catch (...) {
    HandleEventException();
  }
}

}  // namespace formlib
