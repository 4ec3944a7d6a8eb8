// Selecting a control from the component list, and dragging the selected control.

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

void TModifyConponentForm::SelectListed(int index, TShiftState) {
  TObject* item = LBComponentSelect->Items().Objects(index);
  if (!item) return;
  for (WalkClass = item->ClassType(); WalkClass; WalkClass = WalkClass->ClassParent()) {
    if (WalkClass->ClassName() == "TControl") {
      Select(*static_cast<TControl*>(item));
      return;
    }
  }
}

void TModifyConponentForm::Select(TControl& control) {
  FocusComponent = &control;
  history_.EndMerge();
  StatusBar1->SetSimpleText(control.Name() + " is at (" + IntToStr(control.Left()) + ", " +
                            IntToStr(control.Top()) + ")");
  PlaceGrabHandles();
  TakeOverEvents(control);
}

// The selected control's mouse events drive the drag-move while it stays selected; its own
// handlers come back when another control is selected or the editor closes.
void TModifyConponentForm::TakeOverEvents(TControl& control) {
  GiveBackEvents();
  taken_over_ = {control.Handle(), control.OnMouseDown(), control.OnMouseMove(),
                 control.OnMouseUp(), control.OnClick()};
  control.SetOnMouseMove(TMouseMoveEvent(&TModifyConponentForm::TargetMouseMove, this));
  control.SetOnMouseDown(TMouseEvent(&TModifyConponentForm::TargetMouseDown, this));
  control.SetOnMouseUp(TMouseEvent(&TModifyConponentForm::TargetMouseUp, this));
  control.SetOnClick(TNotifyEvent());
}

void TModifyConponentForm::GiveBackEvents() {
  if (auto* control = static_cast<TControl*>(taken_over_.control.Get())) {
    control->SetOnMouseDown(taken_over_.on_mouse_down);
    control->SetOnMouseMove(taken_over_.on_mouse_move);
    control->SetOnMouseUp(taken_over_.on_mouse_up);
    control->SetOnClick(taken_over_.on_click);
  }
  taken_over_ = {};
}

bool TModifyConponentForm::IsSelected(TObject* sender) const {
  return sender && sender == FocusComponent;
}

void TModifyConponentForm::TargetMouseDown(TObject* Sender, TMouseButton, TShiftState, int X,
                                           int Y) {
  if (!IsSelected(Sender)) return;
  DragStartX = X;
  DragStartY = Y;
  TargetDragging = true;
  BeginDrag();
}

// X and Y are in the moving control's own client area, so the offset from the press point is
// the pointer's travel since the last move: the grabbed point stays under the pointer. A snap
// of the last step does not build up, since X and Y are measured from where the control stands.
void TModifyConponentForm::TargetMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (!IsSelected(Sender) || !TargetDragging) return;
  TControl& target = *FocusComponent;
  const TBounds free{Saturated(0LL + target.Left() + X - DragStartX),
                     Saturated(0LL + target.Top() + Y - DragStartY), target.Width(),
                     target.Height()};
  const TPoint place = guides_.SnapMove(free, IsSnapping(Shift));
  target.SetLeft(place.x);
  target.SetTop(place.y);
  PlaceGrabHandles();
  ShowReadout();
}

void TModifyConponentForm::TargetMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
  if (!IsSelected(Sender)) return;
  if (TargetDragging) EndDragStep();
  TargetDragging = false;
  guides_.End();
}
