#pragma once

// PickMode: picking a control by pointing at it. While it is on, the control under the pointer
// in any shown form is outlined and tagged with its name, class and bounds, no control sees
// the mouse, and a click selects the control as a release over its item in the component list
// does, the form box and the list following. Ctrl+click adds to the selection and stays in pick
// mode; a plain click ends it. The program holds the pointer meanwhile, so that a click outside
// its windows ends it too.

#include "controls/WinControl.h"
#include "core/CheckedPointer.h"
#include "editor/context/EditorContext.h"
#include "runtime/Input.h"

class PickMode {
 public:
  explicit PickMode(EditorContext& context);
  PickMode(const PickMode&) = delete;
  PickMode& operator=(const PickMode&) = delete;

  bool On() const { return on_; }
  void Set(bool on);
  // Takes the mouse input `action` of `receiver` at `point` of its client area while on.
  void Mouse(formlib::TControl& receiver, formlib::MouseAction action, formlib::TMouseButton button,
             formlib::TShiftState shift, formlib::TPoint point);
  // The control outlined now; null for none.
  formlib::TControl* Target() const { return target_; }

  // The text of the tag of `control`: "Label1: TLabel at (16, 32), 41 x 16".
  static std::string TagText(const formlib::TControl& control);

 private:
  void ShowTarget(formlib::TControl* target);
  // Takes the outline and the tag off the form they were drawn over.
  void ClearMarks();

  EditorContext& context_;
  bool on_ = false;
  formlib::TCursor cursor_before_ = formlib::crDefault;
  formlib::CheckedPointer<formlib::TControl> target_;
  // The form the outline and the tag are drawn over.
  formlib::CheckedPointer<formlib::TWinControl> marked_form_;
};

// The control the user points at with `point` of `receiver`'s client area: the deepest control
// there, or its nearest container that the component list has; null for none.
formlib::TControl* PickableAt(formlib::TControl& receiver, formlib::TPoint point);
