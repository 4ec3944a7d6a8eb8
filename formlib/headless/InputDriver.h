#pragma once

// InputDriver: a user's mouse and keyboard for tests. It sends input through the model's
// dispatch functions (Input.h) exactly as a backend would, so a test runs the real path from a
// press to a handler; an Exception a handler raises becomes an error box of the backend.
//
// Coordinates are in the client area of the control the mouse is over. A user can only reach
// what is on the screen: an operation on a control that is not showing (it, one of its parents
// or its form is hidden) throws std::logic_error, as does a name that names no control. These
// are faults of the test, not of the program, so they fail the test loudly.
//
// Shift: the keys held (ssShift, ssCtrl, ssAlt). The driver adds the mouse buttons held
// (ssLeft, ...), as the platform reports them: a press includes its own button, a release no
// longer does.

#include <stdexcept>
#include <string>
#include <string_view>

#include "controls/Form.h"
#include "core/ClassInfo.h"
#include "runtime/Input.h"

namespace formlib {
class TComboBox;
class TEdit;
class TListBox;
class TPageControl;
class TTabSheet;
}  // namespace formlib

namespace formlib::headless {

class InputDriver {
 public:
  // The control named `name` among the components `form` owns.
  static TControl& Control(TForm& form, std::string_view name);
  // The same, checked to be of class ControlClass (or derived from it).
  template <typename ControlClass>
  static ControlClass& ControlAs(TForm& form, std::string_view name);

  void Press(TControl& control, TMouseButton button, int x, int y, TShiftState shift = 0);
  void Move(TControl& control, int x, int y, TShiftState shift = 0);
  void Release(TControl& control, TMouseButton button, int x, int y, TShiftState shift = 0);
  // The user lets go of `button`, but the release never reaches the program (another window
  // took the pointer): the button is up at the next input, and nothing is sent now.
  void LoseRelease(TMouseButton button);
  // The cursor the last move showed: what the pointer looks like where it is now.
  TCursor PointerCursor() const { return pointer_cursor_; }

  // Left press and release at the centre of the control's client area.
  void Click(TControl& control);
  void Click(TForm& form, std::string_view name);
  // Left press and release at (x, y).
  void ClickAt(TControl& control, int x, int y);
  void ClickAt(TForm& form, std::string_view name, int x, int y);
  // Press at `from`, one move to `to`, release there, with the keys `shift` held throughout.
  // The mouse ends at the screen point `to` named when the drag began, even when a handler moves
  // the control under it; the move and the release get that point in the control's coordinates
  // of their moment.
  void Drag(TControl& control, TPoint from, TPoint to, TMouseButton button = mbLeft,
            TShiftState shift = 0);
  void Drag(TForm& form, std::string_view name, TPoint from, TPoint to,
            TMouseButton button = mbLeft, TShiftState shift = 0);

  // Selects the whole text and types `text` over it, one edit per character: typing "12" makes
  // the field "1", then "12". An empty `text` deletes the selection (one edit to "").
  void TypeText(TEdit& edit, std::string_view text);
  void TypeText(TComboBox& combo_box, std::string_view text);
  // The named control must be an edit or a combo box.
  void TypeText(TForm& form, std::string_view name, std::string_view text);

  // Picks item `index` from the combo box's drop-down list.
  void ChooseItem(TComboBox& combo_box, int index);
  void ChooseItem(TForm& form, std::string_view name, int index);
  // Clicks the tab of `page`.
  void ChoosePage(TPageControl& page_control, TTabSheet& page);
  // Scrolls the list so that item `top_index` is the first row shown.
  void ScrollTo(TListBox& list_box, int top_index);
  // The form's close box.
  void CloseForm(TForm& form);
  // Gives `control` the keyboard focus, as a click or Tab does.
  void Focus(TControl& control);
  // Presses and releases `key` with `shift` held, while no text field has the focus. True when
  // the program took the key, which then goes no further.
  bool PressKey(TKey key, TShiftState shift = 0);

  // Chooses the enabled item captioned `caption` of the popup menu showing, which closes.
  void ChooseMenuItem(std::string_view caption);
  // Closes the popup menu showing without choosing (Esc, a click elsewhere).
  void DismissMenu();

 private:
  void Send(TControl& control, MouseAction action, TMouseButton button, TPoint point,
            TShiftState shift);
  // Ends a press: releases `button` over the screen point `screen` with the keys `shift` held, on
  // the pressed control if a handler has not freed it meanwhile.
  void ReleaseAt(const ObjectHandle& pressed, TMouseButton button, TPoint screen,
                 TShiftState shift = 0);
  template <typename TextControl>
  void TypeInto(TextControl& control, std::string_view text);

  TShiftState buttons_held_ = 0;
  TCursor pointer_cursor_ = crDefault;
};

template <typename ControlClass>
ControlClass& InputDriver::ControlAs(TForm& form, std::string_view name) {
  auto* control = dynamic_cast<ControlClass*>(&Control(form, name));
  if (!control) {
    throw std::logic_error(std::string(name) + " is not a " +
                           ControlClass::StaticClassType().ClassName());
  }
  return *control;
}

}  // namespace formlib::headless
