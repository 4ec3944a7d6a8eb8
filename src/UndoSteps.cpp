// Turning the editor's changes into undo steps, and showing what an undo or redo restored; the
// start and end of a drag, which is one step.

#include <algorithm>
#include <utility>

#include "ModifyConponentForm.h"

using namespace formlib;

std::vector<ControlChange> TModifyConponentForm::ChangesAhead(
    const std::vector<TControl*>& controls) {
  std::vector<ControlChange> changes;
  changes.reserve(controls.size());
  for (TControl* control : controls) changes.push_back({control, StateOf(*control), {}});
  return changes;
}

void TModifyConponentForm::RecordChanges(std::vector<ControlChange> changes, MergeKind merge) {
  for (ControlChange& change : changes) {
    if (TControl* control = change.control) change.after = StateOf(*control);
  }
  history_.Record(std::move(changes), merge);
}

std::vector<const TControl*> TModifyConponentForm::NotSnappedTo(
    const std::vector<TControl*>& moving) const {
  std::vector<const TControl*> skipped(GrabHandles.begin(), GrabHandles.end());
  const std::vector<const TControl*> hollow = HollowHandleSquares();
  skipped.insert(skipped.end(), hollow.begin(), hollow.end());
  skipped.insert(skipped.end(), moving.begin(), moving.end());
  return skipped;
}

void TModifyConponentForm::BeginDrag(TControl& grabbed, const std::vector<TControl*>& moving) {
  drag_target_ = &grabbed;
  drag_changes_ = ChangesAhead(moving);
  guides_.Begin(grabbed, NotSnappedTo(moving));
}

void TModifyConponentForm::EndDragStep() {
  RecordChanges(std::exchange(drag_changes_, {}));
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
  // Sorted, so that a step over many controls (a whole Load) is matched quickly.
  std::vector<TControl*> selected = Selection();
  std::ranges::sort(selected);
  const bool restored_selected = std::ranges::any_of(
      restored, [&](TControl* control) { return std::ranges::binary_search(selected, control); });
  if (!restored_selected) return;
  PlaceAllHandles();
  if (!FocusComponent) return;
  const ControlState after = StateOf(*FocusComponent);
  if (after.style != before.style || after.font_size != before.font_size) {
    ShowFontOf(*FocusComponent);
  }
}
