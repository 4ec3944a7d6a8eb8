#pragma once

// The one place where input enters the model: one dispatch function per kind of input, which
// the backends (and the headless input driver) call and nothing else wraps. Mouse input comes
// with the control that received it and coordinates in that control's client area; input a
// windowed control receives over one of its graphic children (which have no window) goes to the
// topmost of them under the pointer. The dispatcher honours the mouse capture, gives a left-button
// press the capture until the button is released, and turns a left press and release on the same
// control into a click.
//
// Every dispatch function is an exception boundary: whatever a handler throws is shown by the
// application's default handler (written to standard error while there is no application
// object) and goes no further, so no exception leaves a dispatch function.

#include <string>

#include "core/Types.h"

namespace formlib {

class TComboBox;
class TControl;
class TEdit;
class TForm;
class TListBox;
class TPageControl;
class TPopupMenu;
class TTabSheet;
class TTimer;

enum class MouseAction { Down, Move, Up };

// True when the application's OnMousePreview handler took the input: no control saw it, and the
// backend keeps it from the native widget too.
bool DispatchMouse(TControl& receiver, MouseAction action, TMouseButton button, TShiftState shift,
                   int x, int y);
// The pointer is over `receiver` at (x, y), in its client coordinates: the receiver's topmost
// graphic child there, if any, is now the one under the pointer. Answers the cursor to show.
TCursor DispatchMouseHover(TControl& receiver, int x, int y);
// The pointer left `receiver`: none of its graphic children is under the pointer any longer.
void DispatchMouseLeave(TControl& receiver);
// The window system reports the left button up (a move without it, or a new left press) while
// the last left press has had no release: a popup or a modal box took the release. The capture
// that press gave is dropped, so that the control no longer takes all mouse input.
void DispatchReleaseLost();
// A click that does not come from the mouse (the space bar on a focused button).
void DispatchClick(TControl& control);
// The user changed the field's text (a keystroke, a paste): it now holds `text`.
void DispatchTextEdited(TEdit& edit, std::string text);
void DispatchTextEdited(TComboBox& combo_box, std::string text);
// The user chose item `index` from the drop-down list.
void DispatchItemChosen(TComboBox& combo_box, int index);
// The user picked the tab of `page`.
void DispatchPageChosen(TPageControl& page_control, TTabSheet& page);
// The user scrolled the list so that row `top_index` is the first one shown.
void DispatchListScrolled(TListBox& list_box, int top_index);
// The user selected row `item_index` of the list (-1: none).
void DispatchListRowSelected(TListBox& list_box, int item_index);
// A key pressed while a window of the program is active, before the focused control sees it:
// the application's OnShortCut handler decides. True when the handler took the key, which then
// goes no further.
bool DispatchShortCut(TKey key, TShiftState shift);
// The window system ended a press without its release (the program lost the pointer, or its
// windows were deactivated), or a press came outside every window of the program while it held
// the pointer (Backend::SetPointerGrab): the capture and the press are forgotten, and the
// application's OnCaptureLost handler runs.
void DispatchCaptureLost();
// The user asked the window system to close the form (its close button, a keyboard shortcut).
void DispatchCloseRequest(TForm& form);
// The timer's interval has passed: its OnTimer handler runs.
void DispatchTimer(TTimer& timer);
// The user chose item `index` of the menu: its OnClick runs, unless the item is disabled or a
// separator, or the menu has no such item (any longer).
void DispatchMenuItemChosen(TPopupMenu& menu, int index);

// The keyboard focus is on `control` (null: on no control of the program); the Qt backend tells
// it with every key the program may take.
void DispatchFocusChanged(TControl* control);
// The control that has the keyboard focus; null for none.
TControl* FocusedControl();

// The control that receives all mouse input while it holds the capture; null for none.
void SetCaptureControl(TControl* control);
TControl* GetCaptureControl();

// The graphic control under the pointer, as the last hover found it; null for none.
TControl* GraphicControlUnderPointer();
// The control a user sees at `point` of the receiver's client area: the receiver's topmost
// graphic child there, else the receiver. A decorative receiver (a grab handle) is looked
// through: the answer is the control beneath it in its parent.
TControl& ControlShowingAt(TControl& receiver, TPoint point);
// The cursor to show over `receiver`: that of its graphic child under the pointer, unless the
// child has none of its own, else the receiver's.
TCursor CursorOver(const TControl& receiver);

// `control` was hidden: a press held by it or by a control inside it ends as if the capture was
// lost, as a window system ends the press of a window that hides.
void EndPressWithin(const TControl& control);

// Forgets the capture, the pressed control and the control under the pointer: the input state
// of a program that has ended.
void ResetInput();

}  // namespace formlib
