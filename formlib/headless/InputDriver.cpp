/*
 * Turns simulated user actions into calls of the model's dispatch functions. Presses, moves and
 * releases go through Send, which updates the held buttons and picks the control that receives the
 * event. The held buttons last between calls, so a press without its release shows in the shift
 * state of later events. Handlers run inside the dispatch calls and may move or free the control,
 * so clicks and drags keep an ObjectHandle and a screen point and finish in ReleaseAt. Text, list,
 * page and menu choices check their target first and then dispatch directly.
 */
#include "InputDriver.h"

#include <algorithm>
#include <string>

#include "HeadlessBackend.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/ListBox.h"
#include "controls/PageControl.h"
#include "controls/PopupMenu.h"
#include "controls/TabSheet.h"
#include "rtl/Saturated.h"

namespace formlib::headless {

namespace {

std::string Describe(const TControl& control) {
  return control.Name().empty() ? control.ClassName() : control.Name();
}

// Whether a user can see the control: it and all its parents are visible, up to a form.
bool Showing(const TControl& control) {
  const TControl* shown = &control;
  for (; shown->Parent(); shown = shown->Parent()) {
    if (!shown->Visible()) return false;
  }
  // The loop ends at the topmost control without having tested it, so its visibility is checked
  // here. A tree whose root is not a form counts as not showing, even if every control in it is
  // visible.
  return shown->Visible() && dynamic_cast<const TForm*>(shown) != nullptr;
}

void RequireShowing(const TControl& control) {
  if (!Showing(control)) {
    throw std::logic_error(Describe(control) + " is not showing: a user cannot reach it");
  }
}

TShiftState ButtonFlag(TMouseButton button) {
  switch (button) {
    case mbLeft:
      return ssLeft;
    case mbRight:
      return ssRight;
    case mbMiddle:
      return ssMiddle;
  }
  return 0;
}

TPopupMenu& ShowingMenu() {
  const ShownMenu* shown = HeadlessBackend::Installed().ShownPopupMenu();
  if (!shown) throw std::logic_error("no popup menu is showing");
  return *shown->menu;
}

// The number of bytes of the UTF-8 character that starts with `lead`.
size_t CharacterLength(unsigned char lead) {
  // Tested from the largest lead downwards, so 0xE2 fails the first test and gives 3. A stray
  // continuation byte (0x80 to 0xBF) counts as 1, so the typing loop still moves forward.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TControl& InputDriver::Control(TForm& form, std::string_view name) {
  auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
  if (!control) {
    throw std::logic_error(Describe(form) + " has no control named " + std::string(name));
  }
  return *control;
}

void InputDriver::Press(TControl& control, TMouseButton button, int x, int y, TShiftState shift) {
  RequireShowing(control);
  Send(control, MouseAction::Down, button, {x, y}, shift);
}

void InputDriver::Move(TControl& control, int x, int y, TShiftState shift) {
  RequireShowing(control);
  Send(control, MouseAction::Move, mbLeft, {x, y}, shift);
}

void InputDriver::Release(TControl& control, TMouseButton button, int x, int y, TShiftState shift) {
  RequireShowing(control);
  Send(control, MouseAction::Up, button, {x, y}, shift);
}

void InputDriver::Click(TControl& control) {
  // Integer division rounds the centre down: a 41 x 16 client area is clicked at (20, 8).
  ClickAt(control, control.ClientWidth() / 2, control.ClientHeight() / 2);
}

void InputDriver::Click(TForm& form, std::string_view name) { Click(Control(form, name)); }

void InputDriver::ClickAt(TControl& control, int x, int y) {
  RequireShowing(control);
  // Both are taken before the press, because its handler may move or free the control. If it moves
  // the control 20 to the right, a click at x = 5 is released at x = -15 in the control's new
  // coordinates.
  const TPoint screen = control.ClientToScreen({x, y});
  const ObjectHandle pressed = control.Handle();
  Send(control, MouseAction::Down, mbLeft, {x, y}, 0);
  ReleaseAt(pressed, mbLeft, screen);
}

void InputDriver::ClickAt(TForm& form, std::string_view name, int x, int y) {
  ClickAt(Control(form, name), x, y);
}

void InputDriver::Drag(TControl& control, TPoint from, TPoint to, TMouseButton button,
                       TShiftState shift) {
  RequireShowing(control);
  const TPoint screen = control.ClientToScreen(to);
  const ObjectHandle pressed = control.Handle();
  Send(control, MouseAction::Down, button, from, shift);
  // If the press handler freed the control, there is nothing to move over, and ReleaseAt then only
  // lets go of the button.
  if (pressed.Get()) {
    Send(control, MouseAction::Move, button, control.ScreenToClient(screen), shift);
  }
  ReleaseAt(pressed, button, screen, shift);
}

void InputDriver::Drag(TForm& form, std::string_view name, TPoint from, TPoint to,
                       TMouseButton button, TShiftState shift) {
  Drag(Control(form, name), from, to, button, shift);
}

void InputDriver::TypeText(TEdit& edit, std::string_view text) { TypeInto(edit, text); }

void InputDriver::TypeText(TComboBox& combo_box, std::string_view text) {
  TypeInto(combo_box, text);
}

void InputDriver::TypeText(TForm& form, std::string_view name, std::string_view text) {
  TControl& control = Control(form, name);
  if (auto* edit = dynamic_cast<TEdit*>(&control)) return TypeText(*edit, text);
  if (auto* combo_box = dynamic_cast<TComboBox*>(&control)) return TypeText(*combo_box, text);
  throw std::logic_error(std::string(name) + " takes no typing: it is a " + control.ClassName());
}

void InputDriver::ChooseItem(TComboBox& combo_box, int index) {
  RequireShowing(combo_box);
  if (index < 0 || index >= combo_box.Items().Count()) {
    throw std::logic_error(Describe(combo_box) + " has no item " + std::to_string(index));
  }
  DispatchItemChosen(combo_box, index);
}

void InputDriver::ChooseItem(TForm& form, std::string_view name, int index) {
  ChooseItem(ControlAs<TComboBox>(form, name), index);
}

void InputDriver::ChoosePage(TPageControl& page_control, TTabSheet& page) {
  RequireShowing(page_control);
  if (page.PageControl() != &page_control) {
    throw std::logic_error(Describe(page) + " is not a page of " + Describe(page_control));
  }
  DispatchPageChosen(page_control, page);
}

void InputDriver::ScrollTo(TListBox& list_box, int top_index) {
  RequireShowing(list_box);
  DispatchListScrolled(list_box, top_index);
}

void InputDriver::CloseForm(TForm& form) {
  RequireShowing(form);
  DispatchCloseRequest(form);
}

void InputDriver::Focus(TControl& control) { DispatchFocusChanged(&control); }

bool InputDriver::PressKey(TKey key, TShiftState shift) { return DispatchShortCut(key, shift); }

void InputDriver::ChooseMenuItem(std::string_view caption) {
  TPopupMenu& menu = ShowingMenu();
  const auto& items = menu.Items();
  // Separators never match, and of several items with the same caption the first is taken, even if
  // it is disabled and a later one is not.
  const auto item = std::ranges::find_if(
      items, [&](const MenuItem& entry) { return !entry.separator && entry.caption == caption; });
  if (item == items.end()) {
    throw std::logic_error("the popup menu has no item " + std::string(caption));
  }
  if (!item->enabled) {
    throw std::logic_error(std::string(caption) + " is disabled: a user cannot choose it");
  }
  // The menu closes before the item runs, as on the screen.
  HeadlessBackend::Installed().ClosePopupMenu();
  // The index counts separators too: with Cut, a separator and Paste, choosing Paste sends 2.
  // Closing cleared only the backend's record, so the menu reference and the iterator still hold.
  DispatchMenuItemChosen(menu, static_cast<int>(item - items.begin()));
}

void InputDriver::DismissMenu() {
  // Called only for its exception when no menu is showing.
  ShowingMenu();
  HeadlessBackend::Installed().ClosePopupMenu();
}

void InputDriver::Send(TControl& control, MouseAction action, TMouseButton button, TPoint point,
                       TShiftState shift) {
  // The held set changes before it is merged into the shift state below, which is why a press
  // reports its own button and a release does not. With left held, pressing right sends ssLeft and
  // ssRight; releasing right then sends ssLeft alone.
  if (action == MouseAction::Down) buttons_held_ |= ButtonFlag(button);
  if (action == MouseAction::Up) buttons_held_ &= ~ButtonFlag(button);
  // A graphic control has no window: its parent receives the input, as on a screen, and the
  // dispatch finds the control under the pointer.
  TControl* receiver = &control;
  if (dynamic_cast<TGraphicControl*>(&control) && control.Parent()) {
    // A point (3, 4) on a graphic control at Left 16, Top 32 reaches the parent as (19, 36).
    receiver = control.Parent();
    // Far points stay far, without overflowing int, as a backend clamps what it reports.
    point = {Saturated(0LL + point.x + control.Left()), Saturated(0LL + point.y + control.Top())};
  }
  // As a window system reports it: the left button is up though its release never came.
  const bool new_left_press = action == MouseAction::Down && button == mbLeft;
  // A new left press needs its own test, since its bit was set above and would look like a button
  // still held. Otherwise a press or move with the left bit clear shows that an earlier left press
  // is over. This must come before the new event, so that the old press is ended first.
  if (action != MouseAction::Up && (new_left_press || !(buttons_held_ & ssLeft))) {
    DispatchReleaseLost();
  }
  if (action == MouseAction::Move)
    pointer_cursor_ = DispatchMouseHover(*receiver, point.x, point.y);
  DispatchMouse(*receiver, action, button, shift | buttons_held_, point.x, point.y);
}

// Dispatches nothing itself: for the left button, the cleared bit makes the next press or move in
// Send report the lost release.
void InputDriver::LoseRelease(TMouseButton button) { buttons_held_ &= ~ButtonFlag(button); }

void InputDriver::ReleaseAt(const ObjectHandle& pressed, TMouseButton button, TPoint screen,
                            TShiftState shift) {
  // The cast is sound because callers pass only handles taken from a TControl; Get gives null once
  // that control is freed.
  auto* control = static_cast<TControl*>(pressed.Get());
  if (!control) {
    buttons_held_ &= ~ButtonFlag(button);  // the user lets go over whatever is there now
    return;
  }
  // Goes to Send without the showing check, so a control that its own press handler has hidden
  // still gets its release.
  Send(*control, MouseAction::Up, button, control->ScreenToClient(screen), shift);
}

template <typename TextControl>
void InputDriver::TypeInto(TextControl& control, std::string_view text) {
  RequireShowing(control);
  const ObjectHandle alive = control.Handle();
  // The loop below would not run for an empty text, so clearing the field needs its own edit.
  if (text.empty()) {
    DispatchTextEdited(control, "");
    return;
  }
  for (size_t end = 0; end < text.size() && alive.Get();) {
    // Each edit carries the whole text so far, cut at a character boundary: a two-byte character
    // followed by "1" gives edits of 2 and then 3 bytes. The minimum keeps a character cut short
    // at the end of the text within bounds.
    end = std::min(text.size(), end + CharacterLength(static_cast<unsigned char>(text[end])));
    DispatchTextEdited(control, std::string(text.substr(0, end)));
  }
}

}  // namespace formlib::headless
