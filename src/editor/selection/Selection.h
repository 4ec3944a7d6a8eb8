#pragma once

// Selection: which controls the editor acts on. A plain selection makes one control
// FocusComponent; Ctrl adds controls to it or takes them out, and every selected control but
// FocusComponent carries hollow handles. The selection owns its rules:
//   - the selected controls are all on one form: adding a control of another form starts a new
//     selection there;
//   - the keys, the commands and the marks act only on a selection the user can see: none while
//     its handles are not shown (from the editor's close until the user selects again), and
//     never on a selected control that does not show (its page switched away, it or its form
//     hidden);
//   - a size an addition gives a control never goes below 0 (SetBoundsOf).
// While a control is selected its mouse events go to the editor's drag handlers; its own come
// back when it leaves the selection or the editor closes.

#include <vector>

#include "controls/WinControl.h"
#include "core/CheckedPointer.h"
#include "core/Event.h"
#include "core/ObjectHandle.h"
#include "editor/context/EditorContext.h"

class Selection {
 public:
  explicit Selection(EditorContext& context);
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  // What a plain release over a control's list item does: `control` alone is selected.
  void Select(formlib::TControl& control);
  // What a release with Ctrl does: adds `control` as FocusComponent, or takes it out when it is
  // selected already (FocusComponent then passes to the one selected most recently of the
  // others). The only selected control stays selected, and a control of another form than the
  // selection's starts a new selection.
  void ToggleSelected(formlib::TControl& control);
  // The editor closes: every selected control gets its handlers back, the marks go, and the
  // keys act on nothing until the user selects again. FocusComponent stays the adjusters'.
  void Release();

  // The selected controls that still exist, in the order they were selected, FocusComponent
  // last; once the editor has closed, FocusComponent alone.
  std::vector<formlib::TControl*> Selected();
  // Those of them the keys, commands and marks act on: see the rules above.
  std::vector<formlib::TControl*> ActedOn();
  bool IsSelected(const formlib::TObject* control) const;
  bool HandlesShown() const { return handles_shown_; }

  // The black handles around FocusComponent and the hollow ones around the other selected
  // controls that show.
  void PlaceHandles();

  // Sets a selected control's bounds for an addition (a nudge, an arrange command): a width or
  // height below 0 becomes 0.
  static void SetBoundsOf(formlib::TControl& control, long long left, long long top,
                          long long width, long long height);

 private:
  // The mouse and click handlers a selected control had before the editor took them over.
  struct TakenOverEvents {
    formlib::ObjectHandle control;
    formlib::TMouseEvent on_mouse_down;
    formlib::TMouseMoveEvent on_mouse_move;
    formlib::TMouseEvent on_mouse_up;
    formlib::TNotifyEvent on_click;
    formlib::TControl* Control() const;
  };

  void Focus(formlib::TControl& control);
  TakenOverEvents TakeOverEventsOf(formlib::TControl& control);
  static void GiveBack(TakenOverEvents& events);
  // Gives every selected control but FocusComponent its handlers back.
  void DropOthers();
  // Whether `control` stands on the form of the selection.
  bool OnSelectionForm(const formlib::TControl& control) const;
  void ShowHollowHandles();
  void ClearHollowHandles();

  EditorContext& context_;
  // FocusComponent's handlers while the editor has them.
  TakenOverEvents focus_events_;
  // The other selected controls, in the order they were selected.
  std::vector<TakenOverEvents> others_;
  bool handles_shown_ = false;
  // The form the hollow handles are drawn over.
  formlib::CheckedPointer<formlib::TWinControl> marked_form_;
};
