// Selecting a control from the component list, and dragging it: the selected controls' mouse
// events come here while they are selected. The selection tool keeps which controls are
// selected; the drag session moves them.

#include "core/ClassInfo.h"
#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"

using namespace formlib;

void TModifyConponentForm::LBComponentSelectMouseUp(TObject*, TMouseButton, TShiftState Shift,
                                                    int X, int Y) {
  const int index = LBComponentSelect->ItemAtPos({X, Y}, true);
  // A release below the last item, or outside the list, selects nothing.
  if (index < 0) return;
  TObject* item = LBComponentSelect->Items().Objects(index);
  if (!item) return;
  for (WalkClass = item->ClassType(); WalkClass; WalkClass = WalkClass->ClassParent()) {
    if (WalkClass->ClassName() == "TControl") {
      auto& control = *static_cast<TControl*>(item);
      if (Shift & ssCtrl) {
        tools_->Selected().ToggleSelected(control);
      } else {
        tools_->Selected().Select(control);
      }
      return;
    }
  }
}

void TModifyConponentForm::TargetMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X,
                                           int Y) {
  if (!tools_->Selected().IsSelected(Sender)) return;
  DragStartX = X;
  DragStartY = Y;
  TargetDragging = true;
  tools_->Drag().BeginMove(*static_cast<TControl*>(Sender), Button);
}

void TModifyConponentForm::TargetMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (!TargetDragging) return;
  tools_->Drag().Move(Sender, 0LL + X - DragStartX, 0LL + Y - DragStartY, Shift);
}

void TModifyConponentForm::TargetMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
  if (!tools_->Selected().IsSelected(Sender)) return;
  TargetDragging = false;
  tools_->Drag().End();
}
