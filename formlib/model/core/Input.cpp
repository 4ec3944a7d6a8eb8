/*
 * Routes input to controls and contains the exceptions their handlers raise. DispatchMouse picks
 * the capturing control or else the receiver, converts the coordinates and passes on to Deliver,
 * which keeps the capture and press state up to date around the control's own methods. That state
 * is held in handles, so a control destroyed in between reads as null.
 */
#include "core/Input.h"

#include <exception>

#include "controls/Control.h"
#include "core/Application.h"
#include "rtl/Exception.h"

namespace formlib {

namespace {

ObjectHandle capture;
ObjectHandle pressed;  // the control that received the last left-button press

TControl* ControlOf(const ObjectHandle& handle) { return static_cast<TControl*>(handle.Get()); }

bool ContainsClientPoint(const TControl& control, int x, int y) {
  // The far edges are outside: a client width of 75 accepts x from 0 to 74.
  return x >= 0 && y >= 0 && x < control.ClientWidth() && y < control.ClientHeight();
}

void Deliver(TControl& target, MouseAction action, TMouseButton button, TShiftState shift, int x,
             int y) {
  switch (action) {
    case MouseAction::Down:
      if (button == mbLeft) {
        SetCaptureControl(&target);
        pressed = target.Handle();
      }
      target.MouseDown(button, shift, x, y);
      break;
    case MouseAction::Move:
      target.MouseMove(shift, x, y);
      break;
    case MouseAction::Up: {
      // MouseUp may destroy the target, so this handle decides whether Click can still be called.
      const ObjectHandle alive = target.Handle();
      // Must be worked out before pressed is cleared below.
      const bool clicked =
          button == mbLeft && pressed.Get() == &target && ContainsClientPoint(target, x, y);
      // The platform gives up a left-button capture before the release reaches the control.
      if (button == mbLeft) {
        if (GetCaptureControl() == &target) SetCaptureControl(nullptr);
        pressed = ObjectHandle();
      }
      target.MouseUp(button, shift, x, y);
      if (clicked && alive.Get()) target.Click();
      break;
    }
  }
}

}  // namespace

void DispatchMouse(TControl& receiver, MouseAction action, TMouseButton button, TShiftState shift,
                   int x, int y) {
  RunEventHandler([&] {
    TControl* target = GetCaptureControl();
    if (!target) target = &receiver;
    if (target != &receiver) {
      // Goes through screen coordinates: with client origins at (100, 50) for the receiver and
      // (80, 40) for the target, point (5, 5) becomes (25, 15).
      const TPoint point = target->ScreenToClient(receiver.ClientToScreen({x, y}));
      x = point.x;
      y = point.y;
    }
    Deliver(*target, action, button, shift, x, y);
  });
}

void DispatchClick(TControl& control) {
  RunEventHandler([&] { control.Click(); });
}

void SetCaptureControl(TControl* control) {
  capture = control ? control->Handle() : ObjectHandle();
}

TControl* GetCaptureControl() { return ControlOf(capture); }

// Call this only from within a catch block: the bare throw raises the current exception again to
// sort it by type, and without one it terminates the program.
void HandleEventException() {
  try {
    throw;
  } catch (const Exception& exception) {
    if (Application) Application->HandleException(exception);
  } catch (const std::exception& error) {
    // A standard-library failure would otherwise escape into the platform's event loop and end
    // the program; it is shown like the library's own exceptions.
    if (Application) Application->HandleException(Exception(error.what()));
  }
}

}  // namespace formlib
