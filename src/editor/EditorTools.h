#pragma once

// EditorTools: the editor's additions, one object each, over one context. It owns the tools
// (the selection, the drag session, pick mode, the readout, the edit history, the arrange and
// key commands, the menu) and the mark layers they draw in, gives each tool the context through
// which it reaches the others and the editor, and takes the application's input for them: each
// kind of input arrives through one handler here and goes to the tool active for it.
//
// Ownership: the editor owns this object; it owns the tools and the mark layers. The tools'
// timers and menu are components without an owner, so no form lists them.

#include <memory>

#include "core/Object.h"
#include "editor/commands/ArrangeCommands.h"
#include "editor/commands/EditorMenu.h"
#include "editor/commands/KeyCommands.h"
#include "editor/context/EditorContext.h"
#include "editor/drag/DragSession.h"
#include "editor/history/EditHistory.h"
#include "editor/marks/FormMarks.h"
#include "editor/pick/PickMode.h"
#include "editor/readout/Readout.h"
#include "editor/selection/Selection.h"
#include "runtime/Input.h"

class TModifyConponentForm;

class EditorTools : public formlib::TObject, public EditorContext {
 public:
  explicit EditorTools(TModifyConponentForm& editor);
  EditorTools(const EditorTools&) = delete;
  EditorTools& operator=(const EditorTools&) = delete;
  ~EditorTools() override;

  // Hands the application's key, mouse-preview and lost-capture input to the tools.
  void Attach();

  Selection& Selected() { return selection_; }
  DragSession& Drag() { return drag_; }
  PickMode& Pick() { return pick_; }
  EditHistory& History() { return history_; }
  ArrangeCommands& Arrange() { return arrange_; }
  const EditorMenu& Menu() const { return menu_; }
  FormMarks& Marks() { return marks_; }

  // The editor closes: a drag and picking end, the readout goes, the selection is released.
  void EditorClosed();

  // The application's input.
  void ShortCut(formlib::TKey Key, formlib::TShiftState Shift, bool& Handled);
  // Takes all mouse input in pick mode, and a right-button release on the editor's own surface,
  // which opens the editor's menu.
  void MousePreview(formlib::TControl& Receiver, formlib::MouseAction Action,
                    formlib::TMouseButton Button, formlib::TShiftState Shift, formlib::TPoint Point,
                    bool& Taken);
  // A press ended without its release: a drag ends, and so does picking (the user went to
  // another program's window, or to the desktop).
  void CaptureLost(formlib::TObject* Sender);

  // EditorContext.
  formlib::TForm& Editor() override;
  int TypedStep() override;
  bool IsEditorSurface(const formlib::TControl& control) override;
  void SelectAsListed(formlib::TControl& control, formlib::TShiftState shift) override;
  bool SelectHighlightedItem(formlib::TShiftState shift) override;
  formlib::TMouseEvent TakenOverMouseDown() override;
  formlib::TMouseMoveEvent TakenOverMouseMove() override;
  formlib::TMouseEvent TakenOverMouseUp() override;
  void Focused(formlib::TControl& control) override;
  void PlaceGrabHandles() override;
  void ShowFontOf(const formlib::TControl& control) override;
  std::vector<formlib::TControl*> ActedOn() override { return selection_.ActedOn(); }
  bool IsSelected(const formlib::TObject* control) override {
    return selection_.IsSelected(control);
  }
  void PlaceHandles() override { selection_.PlaceHandles(); }
  void SetBoundsOf(formlib::TControl& control, long long left, long long top, long long width,
                   long long height) override {
    Selection::SetBoundsOf(control, left, top, width, height);
  }
  void Record(std::vector<ControlChange> changes, MergeKind merge) override {
    history_.Record(std::move(changes), merge);
  }
  void EndMerge() override { history_.EndMerge(); }
  void Undo() override;
  void Redo() override;
  bool Dragging() override;
  void EndDrag() override;
  bool Picking() override { return pick_.On(); }
  void SetPicking(bool picking) override { pick_.Set(picking); }
  void ShowReadout() override { readout_.ShowOncePerFrame(); }
  void ShowReadoutForAWhile() override { readout_.ShowForAWhile(); }
  void HideReadout() override { readout_.Hide(); }
  formlib::MarkLayer* MarksOver(const formlib::TControl& control) override {
    return marks_.LayerOver(control);
  }

 private:
  void AfterUndoOrRedo(const std::vector<formlib::TControl*>& restored, const ControlState& before);
  // Shows `index` of the component list in its rows.
  void ScrollListTo(int index);
  // A release of the left button with `shift` over the middle of item `index` of the list.
  void ReleaseOverItem(int index, formlib::TShiftState shift);

  TModifyConponentForm& editor_;
  // First, so that the tools' marks go before their layers.
  FormMarks marks_;
  EditHistory history_;
  Selection selection_{*this};
  DragSession drag_{*this};
  PickMode pick_{*this};
  Readout readout_{*this};
  ArrangeCommands arrange_{*this};
  EditorMenu menu_{*this, arrange_};
  KeyCommands keys_{*this, arrange_, menu_};
};
