#pragma once

// EditorContext: the one door through which the editor's tools (the selection, the drag, pick
// mode, the readout, the history, the commands, the menu) reach each other and the editor form.
// A tool holds a reference to it and includes no other tool's header, so each tool can be read,
// and replaced, on its own. EditorTools implements it.

#include <vector>

#include "controls/Control.h"
#include "controls/Form.h"
#include "core/Event.h"
#include "editor/context/ControlState.h"

namespace formlib {
class MarkLayer;
}

class EditorContext {
 public:
  // The editor form: its surface, its step box and the font buttons.
  virtual formlib::TForm& Editor() = 0;
  // The typed step of the step box, read as the arrow buttons read it (an invalid number
  // throws the conversion's message).
  virtual int TypedStep() = 0;
  // The editor's own surface, where a right-button release means nothing else: its menu opens
  // there.
  virtual bool IsEditorSurface(const formlib::TControl& control) = 0;

  // Selects `control` as a release with `shift` over its item in the component list does,
  // after choosing its form in the form box and showing its item in the list.
  virtual void SelectAsListed(formlib::TControl& control, formlib::TShiftState shift) = 0;
  // Selects the control of the component list's highlighted item as a release over it does,
  // when the list has the keyboard focus; false otherwise.
  virtual bool SelectHighlightedItem(formlib::TShiftState shift) = 0;
  // The handlers a selected control's mouse events go to while it is selected.
  virtual formlib::TMouseEvent TakenOverMouseDown() = 0;
  virtual formlib::TMouseMoveEvent TakenOverMouseMove() = 0;
  virtual formlib::TMouseEvent TakenOverMouseUp() = 0;
  // `control` became FocusComponent: the status text and the black grab handles show it.
  virtual void Focused(formlib::TControl& control) = 0;
  // The black grab handles follow FocusComponent.
  virtual void PlaceGrabHandles() = 0;
  // The style buttons and the size box show `control`'s font, without running their handlers.
  virtual void ShowFontOf(const formlib::TControl& control) = 0;

  // The selected controls the keys, the commands and the marks act on: those that show, in
  // the order they were selected, FocusComponent last; none while the selection's handles are
  // not shown.
  virtual std::vector<formlib::TControl*> ActedOn() = 0;
  // Whether `control` is selected (shown or not).
  virtual bool IsSelected(const formlib::TObject* control) = 0;
  // The grab handles and hollow handles follow the selected controls.
  virtual void PlaceHandles() = 0;
  // Sets a selected control's bounds for an addition (a nudge, an arrange command): a width or
  // height below 0 becomes 0, as a handle drag stops there.
  virtual void SetBoundsOf(formlib::TControl& control, long long left, long long top,
                           long long width, long long height) = 0;

  // Records one user action's changes as one undo step; see EditHistory::Record.
  virtual void Record(std::vector<ControlChange> changes, MergeKind merge = kNoMerge) = 0;
  // The next change starts a step of its own.
  virtual void EndMerge() = 0;
  // Undoes or redoes the latest step; the handles and the font buttons follow.
  virtual void Undo() = 0;
  virtual void Redo() = 0;

  // A drag of a control or of a grab handle is on.
  virtual bool Dragging() = 0;
  // Ends a drag that will see no release where the last move left it, as one undo step.
  virtual void EndDrag() = 0;

  virtual bool Picking() = 0;
  virtual void SetPicking(bool picking) = 0;

  // Shows FocusComponent's bounds beside it: as a drag goes on, at most once a frame; for a
  // while only, after a nudge from the keyboard.
  virtual void ShowReadout() = 0;
  virtual void ShowReadoutForAWhile() = 0;
  virtual void HideReadout() = 0;

  // The layer the tools draw their marks in over the form `control` stands on; null for a
  // control on no form.
  virtual formlib::MarkLayer* MarksOver(const formlib::TControl& control) = 0;

 protected:
  ~EditorContext() = default;
};
