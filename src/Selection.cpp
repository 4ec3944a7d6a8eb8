// Selecting controls from the component list, one or several, and dragging the selected
// controls together.

#include <algorithm>
#include <utility>

#include "ModifyConponentForm.h"
#include "core/ClassInfo.h"
#include "rtl/NumberText.h"
#include "rtl/Saturated.h"

using namespace formlib;

void TModifyConponentForm::LBComponentSelectMouseUp(TObject*, TMouseButton, TShiftState Shift,
                                                    int X, int Y) {
  const int index = LBComponentSelect->ItemAtPos({X, Y}, true);
  // A release below the last item, or outside the list, selects nothing.
  if (index < 0) return;
  SelectListed(index, Shift);
}

void TModifyConponentForm::SelectListed(int index, TShiftState Shift) {
  TObject* item = LBComponentSelect->Items().Objects(index);
  if (!item) return;
  for (WalkClass = item->ClassType(); WalkClass; WalkClass = WalkClass->ClassParent()) {
    if (WalkClass->ClassName() == "TControl") {
      auto& control = *static_cast<TControl*>(item);
      if (Shift & ssCtrl) {
        ToggleSelected(control);
      } else {
        Select(control);
      }
      return;
    }
  }
}

void TModifyConponentForm::Select(TControl& control) {
  // A drag moves the controls selected at its press: a selection made meanwhile ends it.
  if (IsDragging()) EndDrag();
  DropOthers();
  Focus(control);
  TakeOverEvents(control);
}

void TModifyConponentForm::ToggleSelected(TControl& control) {
  if (IsDragging()) EndDrag();
  ForgetFreedOthers();
  if (&control == FocusComponent.Get()) {
    if (others_.empty()) {
      Select(control);
      return;
    }
    // The most recently selected of the others becomes FocusComponent; its handlers are taken
    // over already, and its hollow handles go with its entry.
    GiveBackEvents();
    OtherSelected next = std::move(others_.back());
    others_.pop_back();
    TControl& focus = *next.Control();
    taken_over_ = std::exchange(next.events, {});
    Focus(focus);
    return;
  }
  const auto selected = std::ranges::find(others_, &control, &OtherSelected::Control);
  if (selected != others_.end()) {
    GiveBack(selected->events);
    others_.erase(selected);
    history_.EndMerge();
    return;
  }
  if (TControl* focus = FocusComponent) {
    // Once the editor has closed and opened again, FocusComponent's handlers are its own.
    TakenOverEvents events = taken_over_.control.Get() == focus ? std::exchange(taken_over_, {})
                                                                : TakeOverEventsOf(*focus);
    others_.push_back({std::move(events), std::make_unique<HollowHandles>(*focus)});
  }
  Focus(control);
  TakeOverEvents(control);
}

void TModifyConponentForm::Focus(TControl& control) {
  FocusComponent = &control;
  history_.EndMerge();
  StatusBar1->SetSimpleText(control.Name() + " is at (" + IntToStr(control.Left()) + ", " +
                            IntToStr(control.Top()) + ")");
  PlaceGrabHandles();
}

void TModifyConponentForm::DropOthers() {
  for (OtherSelected& other : others_) GiveBack(other.events);
  others_.clear();
}

void TModifyConponentForm::ForgetFreedOthers() {
  std::erase_if(others_, [](const OtherSelected& other) { return !other.Control(); });
}

std::vector<TControl*> TModifyConponentForm::SelectedControls() const {
  std::vector<TControl*> selected;
  selected.reserve(others_.size() + 1);
  for (const OtherSelected& other : others_) {
    if (TControl* control = other.Control()) selected.push_back(control);
  }
  if (FocusComponent) selected.push_back(FocusComponent);
  return selected;
}

std::vector<TControl*> TModifyConponentForm::Selection() {
  ForgetFreedOthers();
  return SelectedControls();
}

std::vector<const TControl*> TModifyConponentForm::HollowHandleSquares() const {
  std::vector<const TControl*> squares;
  for (const OtherSelected& other : others_) {
    const std::vector<const TControl*> own = other.handles->Squares();
    squares.insert(squares.end(), own.begin(), own.end());
  }
  return squares;
}

void TModifyConponentForm::PlaceAllHandles() {
  PlaceGrabHandles();
  for (const OtherSelected& other : others_) {
    if (const TControl* control = other.Control()) other.handles->Place(*control);
  }
}

// The selected controls' mouse events drive the drag-move while they stay selected; their own
// handlers come back when they leave the selection or the editor closes.
void TModifyConponentForm::TakeOverEvents(TControl& control) {
  GiveBackEvents();
  taken_over_ = TakeOverEventsOf(control);
}

TModifyConponentForm::TakenOverEvents TModifyConponentForm::TakeOverEventsOf(TControl& control) {
  TakenOverEvents events{control.Handle(), control.OnMouseDown(), control.OnMouseMove(),
                         control.OnMouseUp(), control.OnClick()};
  control.SetOnMouseMove(TMouseMoveEvent(&TModifyConponentForm::TargetMouseMove, this));
  control.SetOnMouseDown(TMouseEvent(&TModifyConponentForm::TargetMouseDown, this));
  control.SetOnMouseUp(TMouseEvent(&TModifyConponentForm::TargetMouseUp, this));
  control.SetOnClick(TNotifyEvent());
  return events;
}

void TModifyConponentForm::GiveBackEvents() { GiveBack(taken_over_); }

void TModifyConponentForm::GiveBack(TakenOverEvents& events) {
  if (auto* control = static_cast<TControl*>(events.control.Get())) {
    control->SetOnMouseDown(events.on_mouse_down);
    control->SetOnMouseMove(events.on_mouse_move);
    control->SetOnMouseUp(events.on_mouse_up);
    control->SetOnClick(events.on_click);
  }
  events = {};
}

bool TModifyConponentForm::IsSelected(const TObject* sender) const {
  if (!sender) return false;
  return sender == FocusComponent || std::ranges::any_of(others_, [&](const OtherSelected& other) {
           return other.Control() == sender;
         });
}

void TModifyConponentForm::TargetMouseDown(TObject* Sender, TMouseButton, TShiftState, int X,
                                           int Y) {
  if (!IsSelected(Sender)) return;
  DragStartX = X;
  DragStartY = Y;
  TargetDragging = true;
  BeginDrag(*static_cast<TControl*>(Sender), Selection());
}

// X and Y are in the grabbed control's own client area, so the offset from the press point is
// the pointer's travel since the last move: the grabbed point stays under the pointer. A snap
// of the last step does not build up, since X and Y are measured from where the control stands.
// The other selected controls move by the grabbed one's offset, snap included.
void TModifyConponentForm::TargetMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (!TargetDragging || !Sender || Sender != drag_target_) return;
  TControl& target = *drag_target_;
  const TBounds free{Saturated(0LL + target.Left() + X - DragStartX),
                     Saturated(0LL + target.Top() + Y - DragStartY), target.Width(),
                     target.Height()};
  const TPoint place = guides_.SnapMove(free, IsSnapping(Shift));
  const long long offset_x = 0LL + place.x - target.Left();
  const long long offset_y = 0LL + place.y - target.Top();
  target.SetLeft(place.x);
  target.SetTop(place.y);
  for (const ControlChange& change : drag_changes_) {
    TControl* control = change.control;
    if (!control || control == &target) continue;
    control->SetBounds(Saturated(control->Left() + offset_x), Saturated(control->Top() + offset_y),
                       control->Width(), control->Height());
  }
  PlaceAllHandles();
  ShowReadout();
}

void TModifyConponentForm::TargetMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
  if (!IsSelected(Sender)) return;
  if (TargetDragging) EndDragStep();
  TargetDragging = false;
  guides_.End();
}
