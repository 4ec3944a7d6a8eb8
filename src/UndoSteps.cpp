// Turning the editor's changes into undo steps, and showing what an undo or redo restored; the
// start and end of a drag, which is one step.

#include <algorithm>

#include "ModifyConponentForm.h"

using namespace formlib;

void TModifyConponentForm::RecordChange(TControl& control, const ControlState& before,
                                        MergeKind merge) {
  history_.Record({{&control, before, StateOf(control)}}, merge);
}

void TModifyConponentForm::BeginDrag() {
  drag_target_ = FocusComponent;
  if (!drag_target_) return;
  drag_before_ = StateOf(*drag_target_);
  guides_.Begin(*drag_target_, GrabHandles);
}

void TModifyConponentForm::EndDragStep() {
  if (TControl* target = drag_target_) RecordChange(*target, drag_before_);
  drag_target_ = nullptr;
  HideReadout();
}

void TModifyConponentForm::EndDrag() {
  EndDragStep();
  TargetDragging = false;
  HandleDragging = false;
  guides_.End();
}

void TModifyConponentForm::CaptureLost(TObject*) {
  EndDrag();
  // The user went to another program's window, or to the desktop: picking ends.
  SetPickMode(false);
}

void TModifyConponentForm::UndoOrRedo(EditingCommand command) {
  const ControlState before = FocusComponent ? StateOf(*FocusComponent) : ControlState{};
  const std::vector<TControl*> restored =
      command == EditingCommand::Undo ? history_.Undo() : history_.Redo();
  if (!FocusComponent || std::ranges::find(restored, FocusComponent.Get()) == restored.end()) {
    return;
  }
  PlaceGrabHandles();
  const ControlState after = StateOf(*FocusComponent);
  if (after.style != before.style || after.font_size != before.font_size) {
    ShowFontOf(*FocusComponent);
  }
}
