/*
 * Connects the editor form, its tools and the application's input. After Attach, keys go to the
 * key commands, while mouse events go first to pick mode and otherwise may open the menu.
 * Selecting from code is turned into a mouse release over the component list, so it takes the same
 * path as a user's click. The drag flags live in the editor form, whose mouse handlers set them,
 * and are read and cleared here. Undo and redo run through the history, then bring the handles and
 * font boxes up to date.
 */
#include "editor/EditorTools.h"

#include <algorithm>

#include "editor/ModifyConponentForm.h"
#include "editor/StyleButtons.h"
#include "editor/commands/EditingKeys.h"
#include "rtl/NumberText.h"
#include "runtime/Application.h"

using namespace formlib;

EditorTools::EditorTools(TModifyConponentForm& editor) : editor_(editor) {}

EditorTools::~EditorTools() = default;

// The three events hold this object's address, so it must exist for as long as the application can
// raise them.
void EditorTools::Attach() {
  Application->SetOnShortCut(TShortCutEvent(&EditorTools::ShortCut, this));
  Application->SetOnCaptureLost(TNotifyEvent(&EditorTools::CaptureLost, this));
  Application->SetOnMousePreview(TMousePreviewEvent(&EditorTools::MousePreview, this));
  // The additions are found where the user selects.
  const std::string pick_key = KeyTextOf(EditingCommand::PickMode);
  editor_.LBComponentSelect->SetHint(
      "Release the mouse over a control to select it; with Ctrl held, add it to the selection or "
      "take it out. " +
      pick_key + " picks a control by pointing at it.");
  editor_.CBFormSelect->SetHint("Choose a form to list its controls. " + pick_key +
                                " picks a control of any form by pointing at it.");
}

// FormClose calls this before it deletes the grab handles and the catalogue lists.
void EditorTools::EditorClosed() {
  EndDrag();
  pick_.Set(false);
  readout_.Hide();
  selection_.Release();
}

void EditorTools::ShortCut(TKey Key, TShiftState Shift, bool& Handled) {
  keys_.Key(Key, Shift, Handled);
}

void EditorTools::MousePreview(TControl& Receiver, MouseAction Action, TMouseButton Button,
                               TShiftState Shift, TPoint Point, bool& Taken) {
  if (pick_.On()) {
    // Nothing under the pointer sees the mouse while the user picks.
    Taken = true;
    pick_.Mouse(Receiver, Action, Button, Shift, Point);
    return;
  }
  // From here on Taken is set only when the menu opens; every other event goes on to its receiver.
  if (Action != MouseAction::Up || Button != mbRight) return;
  // The capture and a drag keep their own meaning for a release.
  if (GetCaptureControl() || Dragging() || !IsEditorSurface(ControlShowingAt(Receiver, Point))) {
    return;
  }
  Taken = true;
  menu_.Popup(Receiver.ClientToScreen(Point));
}

void EditorTools::CaptureLost(TObject*) {
  EndDrag();
  pick_.Set(false);
}

TForm& EditorTools::Editor() { return editor_; }

int EditorTools::TypedStep() { return StrToInt(editor_.edComponentShift->Text()); }

// Compares identity, not containment: a button inside one of these group boxes is not itself
// surface, so a right-button release over it opens no menu.
bool EditorTools::IsEditorSurface(const TControl& control) {
  // A selected control's right button drags it; the others here have no use for it.
  if (selection_.IsSelected(&control)) return false;
  const TModifyConponentForm& editor = editor_;
  for (const TControl* place : std::initializer_list<const TControl*>{
           &editor, editor.GBFontStyle, editor.GBComponentPos, editor.Label1, editor.Label3,
           editor.Label4, editor.StatusBar1}) {
    if (place == &control) return true;
  }
  return false;
}

// A control missing from the shown list may belong to another form, so its owner's form is chosen
// and the list refilled before a second look. The owner must exist in that case. A control still
// missing, such as one that publishes no Font, is left unselected.
void EditorTools::SelectAsListed(TControl& control, TShiftState shift) {
  TListBox& list = *editor_.LBComponentSelect;
  int index = list.Items().IndexOfObject(&control);
  if (index < 0) {
    editor_.CBFormSelect->SetText(control.Owner()->Name());
    editor_.CBFormSelectChange(editor_.CBFormSelect);
    index = list.Items().IndexOfObject(&control);
  }
  if (index < 0) return;
  list.SetItemIndex(index);
  ReleaseOverItem(index, shift);
}

bool EditorTools::SelectHighlightedItem(TShiftState shift) {
  TListBox& list = *editor_.LBComponentSelect;
  if (FocusedControl() != &list || list.ItemIndex() < 0) return false;
  ReleaseOverItem(list.ItemIndex(), shift);
  return true;
}

// Scrolls first, because the handler finds the item from a point within the visible rows. With
// item 7, top row 5 and item height 16, the row is 2 and Y is 2 * 16 + 8 = 40, the middle of that
// row.
void EditorTools::ReleaseOverItem(int index, TShiftState shift) {
  TListBox& list = *editor_.LBComponentSelect;
  ScrollListTo(index);
  const int row = index - list.TopIndex();
  editor_.LBComponentSelectMouseUp(&list, mbLeft, shift, list.ClientWidth() / 2,
                                   row * list.ItemHeight() + list.ItemHeight() / 2);
}

// Scrolls no further than needed. With a client height of 100 and items of 16, 6 whole rows fit;
// item 9 with top 0 then makes the top 9 - 6 + 1 = 4, so items 4 to 9 show. Counting at least one
// row keeps the new top from passing the item itself.
void EditorTools::ScrollListTo(int index) {
  TListBox& list = *editor_.LBComponentSelect;
  const int item_height = list.ItemHeight();
  const int rows = item_height > 0 ? std::max(1, list.ClientHeight() / item_height) : 1;
  const int top = list.TopIndex();
  if (index < top) list.SetTopIndex(index);
  if (index >= top + rows) list.SetTopIndex(index - rows + 1);
}

TMouseEvent EditorTools::TakenOverMouseDown() {
  return TMouseEvent(&TModifyConponentForm::TargetMouseDown, &editor_);
}

TMouseMoveEvent EditorTools::TakenOverMouseMove() {
  return TMouseMoveEvent(&TModifyConponentForm::TargetMouseMove, &editor_);
}

TMouseEvent EditorTools::TakenOverMouseUp() {
  return TMouseEvent(&TModifyConponentForm::TargetMouseUp, &editor_);
}

void EditorTools::Focused(TControl& control) {
  editor_.StatusBar1->SetSimpleText(control.Name() + " is at (" + IntToStr(control.Left()) + ", " +
                                    IntToStr(control.Top()) + ")");
  editor_.PlaceGrabHandles();
}

void EditorTools::PlaceGrabHandles() { editor_.PlaceGrabHandles(); }

// A button is checked only when its style equals the control's whole style, so a combination that
// no button stands for leaves all five unchecked.
void EditorTools::ShowFontOf(const TControl& control) {
  const TFontStyles style = control.Font().Style();
  for (TRadioButton* button : {editor_.RBBlod, editor_.RBItalic, editor_.RBUnderline,
                               editor_.RBStrikeOut, editor_.RBNormal}) {
    // Checking a radio button runs its click handler, which would change the font again.
    const TNotifyEvent on_click = button->OnClick();
    button->SetOnClick(TNotifyEvent());
    button->SetChecked(StyleOfButton(*button) == style);
    button->SetOnClick(on_click);
  }
  // Setting the text runs no change handler; only the user's edits do.
  editor_.CBSize->SetText(IntToStr(control.Font().Size()));
}

bool EditorTools::Dragging() { return editor_.TargetDragging || editor_.HandleDragging; }

// Clearing the flags makes the editor's mouse-move handlers ignore moves that still arrive after
// the drag has ended.
void EditorTools::EndDrag() {
  drag_.End();
  editor_.TargetDragging = false;
  editor_.HandleDragging = false;
}

// The state is taken before the history runs, since the step may change this very control and the
// old font could not be compared afterwards.
void EditorTools::Undo() {
  const ControlState before = FocusComponent ? StateOf(*FocusComponent) : ControlState{};
  AfterUndoOrRedo(history_.Undo(), before);
}

void EditorTools::Redo() {
  const ControlState before = FocusComponent ? StateOf(*FocusComponent) : ControlState{};
  AfterUndoOrRedo(history_.Redo(), before);
}

// Handles and font boxes are refreshed only for a step that touched a selected control. The font
// boxes follow FocusComponent alone, and only when its style or size differs from the state taken
// before the step.
void EditorTools::AfterUndoOrRedo(const std::vector<TControl*>& restored,
                                  const ControlState& before) {
  // Sorted, so that a step over many controls (a whole Load) is matched quickly.
  std::vector<TControl*> selected = selection_.Selected();
  // The binary search below depends on this order; sorting the local vector leaves the selection's
  // own order alone.
  std::ranges::sort(selected);
  const bool restored_selected = std::ranges::any_of(
      restored, [&](TControl* control) { return std::ranges::binary_search(selected, control); });
  if (!restored_selected) return;
  selection_.PlaceHandles();
  if (!FocusComponent) return;
  const ControlState after = StateOf(*FocusComponent);
  if (after.style != before.style || after.font_size != before.font_size) {
    ShowFontOf(*FocusComponent);
  }
}
