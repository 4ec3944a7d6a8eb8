/*
 * Keeps the set of selected controls and lends their mouse events to the editor while they are in
 * it. FocusComponent's saved handlers lie in focus_events_ and those of the other controls in
 * others_, so a control that changes role has its record moved between the two, and one that
 * leaves gets its handlers back through GiveBack(). Changes to the selection go through Focus() or
 * redraw the hollow handles, and the lists handed out by Selected() and ActedOn() are built afresh
 * at each call. handles_shown_ separates a live selection from the FocusComponent that remains
 * after Release().
 */
#include "editor/selection/Selection.h"

#include <algorithm>
#include <utility>

#include "controls/MarkLayer.h"
#include "editor/context/FocusComponent.h"
#include "editor/marks/FormMarks.h"
#include "editor/marks/FormOverlay.h"
#include "editor/marks/MarkShapes.h"
#include "rtl/Saturated.h"

using namespace formlib;

TControl* Selection::TakenOverEvents::Control() const {
  // The handle is filled from a TControl in TakeOverEventsOf(), which is what makes this cast
  // valid. Callers must expect null for a control that no longer exists.
  return static_cast<TControl*>(control.Get());
}

Selection::Selection(EditorContext& context) : context_(context) {}

void Selection::Select(TControl& control) {
  // A drag moves the controls selected at its press: a selection made meanwhile ends it.
  if (context_.Dragging()) context_.EndDrag();
  // Handlers go back before new ones are taken. If `control` is selected already, taking over
  // first would save the editor's own handlers as the control's, and they would never come off.
  DropOthers();
  GiveBack(focus_events_);
  Focus(control);
  focus_events_ = TakeOverEventsOf(control);
  ShowHollowHandles();
}

void Selection::ToggleSelected(TControl& control) {
  if (!OnSelectionForm(control)) return Select(control);
  if (context_.Dragging()) context_.EndDrag();
  // Records of destroyed controls go first, so that others_.back() below is a living control that
  // can take the focus.
  std::erase_if(others_, [](const TakenOverEvents& other) { return !other.Control(); });
  // With A and B in others_ and C as FocusComponent, toggling C makes B FocusComponent and leaves
  // A in others_.
  if (&control == FocusComponent.Get()) {
    if (others_.empty()) return Select(control);
    // The most recently selected of the others becomes FocusComponent; its handlers are taken
    // over already.
    GiveBack(focus_events_);
    focus_events_ = std::move(others_.back());
    others_.pop_back();
    Focus(*focus_events_.Control());
    ShowHollowHandles();
    return;
  }
  const auto selected = std::ranges::find(others_, &control, &TakenOverEvents::Control);
  if (selected != others_.end()) {
    GiveBack(*selected);
    others_.erase(selected);
    context_.EndMerge();
    ShowHollowHandles();
    return;
  }
  // The former FocusComponent joins the end of others_ with its handlers still taken over, which
  // keeps the order of selection: A, then Ctrl on B, then Ctrl on C gives others_ A, B and
  // FocusComponent C.
  others_.push_back(std::exchange(focus_events_, {}));
  Focus(control);
  focus_events_ = TakeOverEventsOf(control);
  ShowHollowHandles();
}

void Selection::Release() {
  DropOthers();
  GiveBack(focus_events_);
  // From here ActedOn() returns nothing and OnSelectionForm() is false, so even a Ctrl release
  // starts a new selection.
  handles_shown_ = false;
}

// Leaves the event handlers alone: the caller must see to it that focus_events_ holds the record
// of this same control, either newly taken over or moved out of others_.
void Selection::Focus(TControl& control) {
  FocusComponent = &control;
  handles_shown_ = true;
  context_.EndMerge();
  context_.Focused(control);
}

bool Selection::OnSelectionForm(const TControl& control) const {
  // A selection the user cannot see (the editor was closed since) is not added to.
  const TControl* focus = FocusComponent;
  return focus && handles_shown_ && FormUnder(*focus) == FormUnder(control);
}

void Selection::DropOthers() {
  for (TakenOverEvents& other : others_) GiveBack(other);
  others_.clear();
  ClearHollowHandles();
}

void Selection::ClearHollowHandles() {
  const TWinControl* form = marked_form_;
  marked_form_ = nullptr;
  if (!form) return;
  if (MarkLayer* layer = context_.MarksOver(*form)) ClearMarks(*layer, MarkGroup::HollowHandles);
}

// Also removes the records of destroyed controls from others_, so a call may change the member; do
// not call it while iterating over others_.
std::vector<TControl*> Selection::Selected() {
  std::erase_if(others_, [](const TakenOverEvents& other) { return !other.Control(); });
  std::vector<TControl*> selected;
  selected.reserve(others_.size() + 1);
  for (const TakenOverEvents& other : others_) selected.push_back(other.Control());
  if (FocusComponent) selected.push_back(FocusComponent);
  return selected;
}

std::vector<TControl*> Selection::ActedOn() {
  if (!handles_shown_) return {};
  std::vector<TControl*> shown = Selected();
  // Erasing keeps the order, so FocusComponent is still last if it shows. Readout::Show() depends
  // on that.
  std::erase_if(shown, [](const TControl* control) { return !control->Showing(); });
  return shown;
}

bool Selection::IsSelected(const TObject* control) const {
  // Without this test null would match an unset FocusComponent or the record of a destroyed
  // control.
  if (!control) return false;
  return control == FocusComponent.Get() ||
         std::ranges::any_of(
             others_, [&](const TakenOverEvents& other) { return other.Control() == control; });
}

void Selection::PlaceHandles() {
  context_.PlaceGrabHandles();
  ShowHollowHandles();
}

void Selection::ShowHollowHandles() {
  const TControl* focus = FocusComponent;
  MarkLayer* layer = focus ? context_.MarksOver(*focus) : nullptr;
  // Handles on a form the selection has left are cleared before marked_form_ is overwritten, as
  // nothing else remembers that form.
  if (!layer || layer->Form() != marked_form_.Get()) ClearHollowHandles();
  if (!layer) return;
  const TWinControl* form = layer->Form();
  marked_form_ = layer->Form();
  std::vector<Mark> marks;
  marks.reserve(others_.size() * 8);
  for (TControl* control : ActedOn()) {
    if (control == focus) continue;
    for (Mark& mark : HollowHandleMarks(BoundsInForm(*control, *form))) {
      mark.anchor = control->Handle();
      marks.push_back(std::move(mark));
    }
  }
  SetMarks(*layer, MarkGroup::HollowHandles, std::move(marks));
}

void Selection::SetBoundsOf(TControl& control, long long left, long long top, long long width,
                            long long height) {
  // The long long parameters let a caller add to an int without overflow before the result is
  // narrowed. A width of 5 changed by -8 arrives as -3 and becomes 0, while a left of -3 stays -3.
  control.SetBounds(Saturated(left), Saturated(top), Saturated(std::max(0LL, width)),
                    Saturated(std::max(0LL, height)));
}

Selection::TakenOverEvents Selection::TakeOverEventsOf(TControl& control) {
  // The control's own handlers are copied before the setters below replace them. OnClick is left
  // empty, so the control's own click action does not run while it is selected.
  TakenOverEvents events{control.Handle(), control.OnMouseDown(), control.OnMouseMove(),
                         control.OnMouseUp(), control.OnClick()};
  control.SetOnMouseMove(context_.TakenOverMouseMove());
  control.SetOnMouseDown(context_.TakenOverMouseDown());
  control.SetOnMouseUp(context_.TakenOverMouseUp());
  control.SetOnClick(TNotifyEvent());
  return events;
}

void Selection::GiveBack(TakenOverEvents& events) {
  if (TControl* control = events.Control()) {
    control->SetOnMouseDown(events.on_mouse_down);
    control->SetOnMouseMove(events.on_mouse_move);
    control->SetOnMouseUp(events.on_mouse_up);
    control->SetOnClick(events.on_click);
  }
  // The record is emptied even when its control is gone and there was nobody to give the handlers
  // to.
  events = {};
}
