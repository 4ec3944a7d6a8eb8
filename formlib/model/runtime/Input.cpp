#include "runtime/Input.h"

#include <exception>
#include <iostream>
#include <utility>

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/ListBox.h"
#include "controls/PageControl.h"
#include "controls/WinControl.h"
#include "rtl/Exception.h"
#include "runtime/Application.h"

namespace formlib {

namespace {

ObjectHandle capture;
ObjectHandle pressed;  // the control that received the last left-button press
ObjectHandle held;     // the control that received the last press of any button, until a release

TControl* ControlOf(const ObjectHandle& handle) { return static_cast<TControl*>(handle.Get()); }

void ShowEventException(const Exception& exception) {
  if (Application) {
    Application->HandleException(exception);
  } else {
    // Without an application there is nobody to show it; it must not vanish either.
    std::cerr << "Exception: " << exception.Message() << '\n';
  }
}

// Shows the exception being handled. A standard-library failure or an exception of any other
// type would otherwise escape into the platform's event loop and end the program; each is shown
// like the library's own exceptions.
void ShowCurrentException() {
  try {
    throw;
  } catch (const Exception& exception) {
    ShowEventException(exception);
  } catch (const std::exception& error) {
    ShowEventException(Exception(error.what()));
  } catch (...) {
    ShowEventException(Exception("An exception of unknown type was raised"));
  }
}

// Runs `handler` at the event boundary.
template <typename Handler>
void RunEventHandler(Handler&& handler) {
  try {
    handler();
  } catch (...) {
    ShowCurrentException();
  }
}

bool ContainsClientPoint(const TControl& control, int x, int y) {
  return x >= 0 && y >= 0 && x < control.ClientWidth() && y < control.ClientHeight();
}

void Deliver(TControl& target, MouseAction action, TMouseButton button, TShiftState shift, int x,
             int y) {
  switch (action) {
    case MouseAction::Down:
      held = target.Handle();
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
      const ObjectHandle alive = target.Handle();
      held = ObjectHandle();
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

// Whether the control and every control it sits in are visible.
bool IsShowing(const TControl& control) {
  for (const TControl* shown = &control; shown; shown = shown->Parent()) {
    if (!shown->Visible()) return false;
  }
  return true;
}

// The control the mouse is over: the receiver's topmost graphic child under the point, if any,
// since graphic controls have no window to receive input themselves.
TControl& ControlUnder(TControl& receiver, int x, int y) {
  auto* container = dynamic_cast<TWinControl*>(&receiver);
  TGraphicControl* graphic = container ? container->GraphicControlAt({x, y}) : nullptr;
  if (graphic) return *graphic;
  return receiver;
}

// Whether `inner` is `control` or lies inside it.
bool IsWithin(const TControl* inner, const TControl& control) {
  for (; inner; inner = inner->Parent()) {
    if (inner == &control) return true;
  }
  return false;
}

void LosePress() {
  ResetInput();
  if (Application) Application->OnCaptureLost()(Application);
}

}  // namespace

void DispatchMouse(TControl& receiver, MouseAction action, TMouseButton button, TShiftState shift,
                   int x, int y) {
  RunEventHandler([&] {
    TControl* target = GetCaptureControl();
    // A hidden window loses the mouse: its press ends there, so a release over whatever shows now
    // goes to that control and clicks nothing that the user can no longer see.
    if (target && !IsShowing(*target)) {
      LosePress();
      target = nullptr;
    }
    if (!target) target = &ControlUnder(receiver, x, y);
    if (target != &receiver) {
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

void DispatchTextEdited(TEdit& edit, std::string text) {
  RunEventHandler([&] { edit.EditText(std::move(text)); });
}

void DispatchTextEdited(TComboBox& combo_box, std::string text) {
  RunEventHandler([&] { combo_box.EditText(std::move(text)); });
}

void DispatchItemChosen(TComboBox& combo_box, int index) {
  RunEventHandler([&] { combo_box.ChooseItem(index); });
}

void DispatchPageChosen(TPageControl& page_control, TTabSheet& page) {
  RunEventHandler([&] { page_control.SetActivePage(&page); });
}

void DispatchListScrolled(TListBox& list_box, int top_index) {
  RunEventHandler([&] { list_box.SetTopIndex(top_index); });
}

bool DispatchShortCut(TKey key, TShiftState shift) {
  bool handled = false;
  RunEventHandler([&] {
    if (Application) Application->OnShortCut()(key, shift, handled);
  });
  return handled;
}

void DispatchCaptureLost() {
  RunEventHandler([] { LosePress(); });
}

void EndPressWithin(const TControl& control) {
  if (!IsWithin(ControlOf(capture), control) && !IsWithin(ControlOf(held), control)) return;
  RunEventHandler([] { LosePress(); });
}

void DispatchCloseRequest(TForm& form) {
  RunEventHandler([&] { form.Close(); });
}

void SetCaptureControl(TControl* control) {
  capture = control ? control->Handle() : ObjectHandle();
}

TControl* GetCaptureControl() { return ControlOf(capture); }

void ResetInput() {
  capture = ObjectHandle();
  pressed = ObjectHandle();
  held = ObjectHandle();
}

}  // namespace formlib
