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
#include "controls/PopupMenu.h"
#include "controls/Timer.h"
#include "controls/WinControl.h"
#include "rtl/Exception.h"
#include "rtl/Saturated.h"
#include "runtime/Application.h"

namespace formlib {

// Reaches the mouse handlers of a control, which only the door may call.
class InputDoor {
 public:
  static void MouseDown(TControl& control, TMouseButton button, TShiftState shift, TPoint point) {
    control.MouseDown(button, shift, point.x, point.y);
  }
  static void MouseMove(TControl& control, TShiftState shift, TPoint point) {
    control.MouseMove(shift, point.x, point.y);
  }
  static void MouseUp(TControl& control, TMouseButton button, TShiftState shift, TPoint point) {
    control.MouseUp(button, shift, point.x, point.y);
  }
  static void Click(TControl& control) { control.Click(); }
  static void Timer(TTimer& timer) { timer.Timer(); }
  static void ItemChosen(TPopupMenu& menu, int index) { menu.ItemChosen(index); }
};

namespace {

ObjectHandle capture;
ObjectHandle pressed;  // the control that received the last left-button press
ObjectHandle held;     // the control that received the last press of any button, until a release
ObjectHandle hovered;  // the graphic control under the pointer
ObjectHandle focused;  // the control with the keyboard focus
// The capture the last left press gave, while that press has had no release.
ObjectHandle capture_of_left_press;
bool left_release_pending = false;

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

bool ContainsClientPoint(const TControl& control, TPoint point) {
  return point.x >= 0 && point.y >= 0 && point.x < control.ClientWidth() &&
         point.y < control.ClientHeight();
}

void Deliver(TControl& target, MouseAction action, TMouseButton button, TShiftState shift,
             TPoint point) {
  switch (action) {
    case MouseAction::Down:
      held = target.Handle();
      if (button == mbLeft) {
        SetCaptureControl(&target);
        pressed = target.Handle();
      }
      InputDoor::MouseDown(target, button, shift, point);
      break;
    case MouseAction::Move:
      InputDoor::MouseMove(target, shift, point);
      break;
    case MouseAction::Up: {
      const ObjectHandle alive = target.Handle();
      held = ObjectHandle();
      const bool clicked =
          button == mbLeft && pressed.Get() == &target && ContainsClientPoint(target, point);
      // The platform gives up a left-button capture before the release reaches the control.
      if (button == mbLeft) {
        if (GetCaptureControl() == &target) SetCaptureControl(nullptr);
        pressed = ObjectHandle();
      }
      InputDoor::MouseUp(target, button, shift, point);
      if (clicked && alive.Get()) InputDoor::Click(target);
      break;
    }
  }
}

// The receiver's topmost graphic child under the point, if any: graphic controls have no window
// to receive input themselves. Null for none.
TGraphicControl* GraphicChildUnder(TControl& receiver, TPoint point) {
  auto* container = dynamic_cast<TWinControl*>(&receiver);
  return container ? container->GraphicControlAt(point) : nullptr;
}

// `point` of the receiver's client area in the target's. A graphic child lies in its parent's
// client area at its offset; any other control (one that holds the capture) is reached through
// the screen.
TPoint PointIn(const TControl& target, const TControl& receiver, TPoint point) {
  if (&target == &receiver) return point;
  if (target.Parent() == &receiver && dynamic_cast<const TGraphicControl*>(&target)) {
    return {Saturated(0LL + point.x - target.Left()), Saturated(0LL + point.y - target.Top())};
  }
  return target.ScreenToClient(receiver.ClientToScreen(point));
}

// The topmost visible windowed child of `container` whose rectangle holds `point`, leaving out
// decorative ones; null for none.
TControl* WindowedChildAt(const TWinControl& container, TPoint point) {
  for (int index = container.ControlCount() - 1; index >= 0; --index) {
    TControl& child = *container.Controls(index);
    if (!child.Visible() || child.Decorative() || dynamic_cast<TGraphicControl*>(&child)) continue;
    const long long x = 0LL + point.x - child.Left();
    const long long y = 0LL + point.y - child.Top();
    if (x >= 0 && y >= 0 && x < child.Width() && y < child.Height()) return &child;
  }
  return nullptr;
}

// Remembers whether a left press waits for its release, and the capture it gave.
void FollowLeftPress(MouseAction action, TMouseButton button) {
  if (button != mbLeft || action == MouseAction::Move) return;
  left_release_pending = action == MouseAction::Down;
  const TControl* captured = GetCaptureControl();
  capture_of_left_press = left_release_pending && captured ? captured->Handle() : ObjectHandle();
}

// Whether `inner` is `control` or lies inside it.
bool IsWithin(const TControl* inner, const TControl& control) {
  for (; inner; inner = inner->Parent()) {
    if (inner == &control) return true;
  }
  return false;
}

// Forgets the capture and the press, as when a press ends without its release.
void ForgetPress() {
  capture = ObjectHandle();
  pressed = ObjectHandle();
  held = ObjectHandle();
  capture_of_left_press = ObjectHandle();
  left_release_pending = false;
}

void LosePress() {
  ForgetPress();
  if (Application) Application->OnCaptureLost()(Application);
}

}  // namespace

bool DispatchMouse(TControl& receiver, MouseAction action, TMouseButton button, TShiftState shift,
                   int x, int y) {
  bool previewed = false;
  RunEventHandler([&] {
    if (Application) {
      Application->OnMousePreview()(receiver, action, button, shift, TPoint{x, y}, previewed);
    }
  });
  if (previewed) return true;
  RunEventHandler([&] {
    TControl* target = GetCaptureControl();
    // A hidden window loses the mouse: its press ends there, so a release over whatever shows now
    // goes to that control and clicks nothing that the user can no longer see.
    if (target && !target->Showing()) {
      LosePress();
      target = nullptr;
    }
    if (!target) target = GraphicChildUnder(receiver, {x, y});
    if (!target) target = &receiver;
    Deliver(*target, action, button, shift, PointIn(*target, receiver, {x, y}));
  });
  FollowLeftPress(action, button);
  return false;
}

TCursor DispatchMouseHover(TControl& receiver, int x, int y) {
  TGraphicControl* under = GraphicChildUnder(receiver, {x, y});
  hovered = under ? under->Handle() : ObjectHandle();
  return CursorOver(receiver);
}

void DispatchMouseLeave(TControl& receiver) {
  const TControl* under = GraphicControlUnderPointer();
  if (under && under->Parent() == &receiver) hovered = ObjectHandle();
}

void DispatchReleaseLost() {
  if (!left_release_pending) return;
  left_release_pending = false;
  TControl* stale = ControlOf(capture_of_left_press);
  if (stale && GetCaptureControl() == stale) SetCaptureControl(nullptr);
  capture_of_left_press = ObjectHandle();
}

void DispatchClick(TControl& control) {
  RunEventHandler([&] { InputDoor::Click(control); });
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

void DispatchListRowSelected(TListBox& list_box, int item_index) {
  RunEventHandler([&] { list_box.SetItemIndex(item_index); });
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

TControl& ControlShowingAt(TControl& receiver, TPoint point) {
  TControl* showing = &receiver;
  if (receiver.Decorative() && receiver.Parent()) {
    // A decorative control lies over others: the user means the control beneath it, found down
    // from its parent. Only this rare case walks children.
    const TPoint screen = receiver.ClientToScreen(point);
    showing = receiver.Parent();
    while (auto* container = dynamic_cast<TWinControl*>(showing)) {
      TControl* child = WindowedChildAt(*container, container->ScreenToClient(screen));
      if (!child) break;
      showing = child;
    }
    point = showing->ScreenToClient(screen);
  }
  if (TGraphicControl* graphic = GraphicChildUnder(*showing, point)) return *graphic;
  return *showing;
}

void DispatchTimer(TTimer& timer) {
  RunEventHandler([&] { InputDoor::Timer(timer); });
}

void DispatchMenuItemChosen(TPopupMenu& menu, int index) {
  RunEventHandler([&] { InputDoor::ItemChosen(menu, index); });
}

void SetCaptureControl(TControl* control) {
  capture = control ? control->Handle() : ObjectHandle();
}

TControl* GetCaptureControl() { return ControlOf(capture); }

TControl* GraphicControlUnderPointer() { return ControlOf(hovered); }

TCursor CursorOver(const TControl& receiver) {
  const TControl* under = GraphicControlUnderPointer();
  // A child hidden or moved to another parent since the last hover is no longer under it.
  const bool child_shows = under && under->Parent() == &receiver && under->Visible();
  if (child_shows && under->Cursor() != crDefault) return under->Cursor();
  return receiver.Cursor();
}

void DispatchFocusChanged(TControl* control) {
  focused = control ? control->Handle() : ObjectHandle();
}

TControl* FocusedControl() { return ControlOf(focused); }

void ResetInput() {
  ForgetPress();
  hovered = ObjectHandle();
  focused = ObjectHandle();
}

}  // namespace formlib
