#pragma once

// The component editor: a stay-on-top tool window with which the user picks one of the
// program's forms, picks one of its controls, and moves, resizes and restyles it. Its concerns
// live in separate files: construction here, the form catalogue in Catalogue.cpp, the selection
// and drag-move in Selection.cpp, the grab handles in GrabHandles.cpp, the arrow, style and
// size adjusters in Adjusters.cpp, the layout file in LayoutFile.cpp, the language file in
// LanguageFile.cpp, the Japanese font switch in LocaleFonts.cpp, the undo steps in
// UndoSteps.cpp, the keys for undo, redo, nudging and arranging in EditingKeys.cpp, the snapping
// of a drag to the lines of the siblings in AlignmentGuides, the marks of the other selected
// controls in HollowHandles, and the arrange commands in Arrangement.cpp (the arithmetic) and
// Arranging.cpp (applying them).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AlignmentGuides.h"
#include "Arrangement.h"
#include "ControlOutline.h"
#include "ControlTag.h"
#include "EditHistory.h"
#include "EditingKeys.h"
#include "EditorMenu.h"
#include "HollowHandles.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/Panel.h"
#include "controls/RadioButton.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "controls/Timer.h"
#include "core/CheckedPointer.h"
#include "core/PublishedField.h"
#include "core/PublishedMethod.h"
#include "runtime/Input.h"

class TModifyConponentForm : public formlib::TForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_FIELDS(TModifyConponentForm)
  FORMLIB_PUBLISHED_METHODS(TModifyConponentForm)

 public:
  explicit TModifyConponentForm(formlib::TComponent* owner);

  // The controls of the form description, each stored here as the reader creates it.
  FORMLIB_FIELD(formlib::TStatusBar, StatusBar1);
  FORMLIB_FIELD(formlib::TGroupBox, GBFontStyle);
  FORMLIB_FIELD(formlib::TGroupBox, GBComponentPos);
  FORMLIB_FIELD(formlib::TSpeedButton, btnComponentUp);
  FORMLIB_FIELD(formlib::TSpeedButton, btnComponentLeft);
  FORMLIB_FIELD(formlib::TSpeedButton, btnComponentRight);
  FORMLIB_FIELD(formlib::TSpeedButton, btnComponentDown);
  FORMLIB_FIELD(formlib::TEdit, edComponentShift);
  FORMLIB_FIELD(formlib::TRadioButton, RBBlod);
  FORMLIB_FIELD(formlib::TRadioButton, RBItalic);
  FORMLIB_FIELD(formlib::TRadioButton, RBUnderline);
  FORMLIB_FIELD(formlib::TRadioButton, RBStrikeOut);
  FORMLIB_FIELD(formlib::TComboBox, CBSize);
  FORMLIB_FIELD(formlib::TLabel, Label1);
  FORMLIB_FIELD(formlib::TRadioButton, RBNormal);
  FORMLIB_FIELD(formlib::TRadioButton, RBPosMove);
  FORMLIB_FIELD(formlib::TRadioButton, RBSizeChange);
  FORMLIB_FIELD(formlib::TButton, btnSave);
  FORMLIB_FIELD(formlib::TButton, btnLoad);
  FORMLIB_FIELD(formlib::TComboBox, CBFormSelect);
  FORMLIB_FIELD(formlib::TListBox, LBComponentSelect);
  FORMLIB_FIELD(formlib::TLabel, Label3);
  FORMLIB_FIELD(formlib::TLabel, Label4);
  FORMLIB_FIELD(formlib::TButton, btnModifyFormClose);

  // The handlers the form description wires to its controls' events.
  FORMLIB_METHOD(CBFormSelectChange, formlib::TObject* Sender);
  FORMLIB_METHOD(LBComponentSelectMouseUp, formlib::TObject* Sender, formlib::TMouseButton Button,
                 formlib::TShiftState Shift, int X, int Y);
  FORMLIB_METHOD(AdjustComponentPosition, formlib::TObject* Sender);
  FORMLIB_METHOD(ComponentStyleChange, formlib::TObject* Sender);
  FORMLIB_METHOD(CBSizeChange, formlib::TObject* Sender);
  FORMLIB_METHOD(FormShow, formlib::TObject* Sender);
  FORMLIB_METHOD(btnSaveClick, formlib::TObject* Sender);
  FORMLIB_METHOD(FormClose, formlib::TObject* Sender, formlib::TCloseAction& Action);
  FORMLIB_METHOD(btnLoadClick, formlib::TObject* Sender);
  FORMLIB_METHOD(btnModifyFormCloseClick, formlib::TObject* Sender);
  FORMLIB_METHOD(btnSaveMouseDown, formlib::TObject* Sender, formlib::TMouseButton Button,
                 formlib::TShiftState Shift, int X, int Y);

  // The eight grab handles, slots in creation order; a slot is null once its handle is freed.
  std::array<formlib::TPanel*, 8> GrabHandles{};
  // The hidden component lists of the form catalogue, entry i for application component i.
  // The lists are components the editor owns; this only points at them. Empty while closed.
  std::vector<formlib::TListBox*> FormLists;
  // The class chain of the listed component under the mouse while a selection is made.
  formlib::TClass WalkClass = nullptr;
  std::string LayoutFileName;
  // The layout record last written or read, and its numbers.
  std::string RecordText;
  int StyleCode = 0;
  int FontSizeValue = 0;
  int LeftValue = 0;
  int TopValue = 0;
  int WidthValue = 0;
  int HeightValue = 0;
  std::string LanguageFileName;
  // Where the last press on the selected control was, in its client coordinates.
  int DragStartX = 0;
  int DragStartY = 0;

  // The drag state of the editor's one instance.
  int GrabHandleCount = 0;
  bool TargetDragging = false;
  bool HandleDragging = false;
  formlib::TControl* ActiveGrabHandle = nullptr;

  void BuildCatalogue();
  void CreateGrabHandle(const std::string& name, formlib::TCursor cursor);
  void PlaceGrabHandles();
  void PlaceGrabHandle(int x, int y, const std::string& name);
  void LoadLanguageFile();
  void ApplyLocaleFonts(int LocaleCode);
  void ParseLayoutRecord(const std::string& record, int& style, int& size, int& left, int& top,
                         int& width, int& height);

  void TargetMouseDown(formlib::TObject* Sender, formlib::TMouseButton Button,
                       formlib::TShiftState Shift, int X, int Y);
  void TargetMouseMove(formlib::TObject* Sender, formlib::TShiftState Shift, int X, int Y);
  void TargetMouseUp(formlib::TObject* Sender, formlib::TMouseButton Button,
                     formlib::TShiftState Shift, int X, int Y);
  void GrabHandleMouseDown(formlib::TObject* Sender, formlib::TMouseButton Button,
                           formlib::TShiftState Shift, int X, int Y);
  void GrabHandleMouseMove(formlib::TObject* Sender, formlib::TShiftState Shift, int X, int Y);
  void GrabHandleMouseUp(formlib::TObject* Sender, formlib::TMouseButton Button,
                         formlib::TShiftState Shift, int X, int Y);
  // The application's key handler: undo, redo and nudging from any window of the program.
  void FormShortCut(formlib::TKey Key, formlib::TShiftState Shift, bool& Handled);
  // The application's handler of a press that ended without its release.
  void CaptureLost(formlib::TObject* Sender);
  // What snaps a drag of the selected control or of a handle, and shows where.
  const AlignmentGuides& Guides() const { return guides_; }

  // Pick mode: the control under the pointer in any shown form is outlined and tagged, and a
  // click selects it. Mouse input reaches no control meanwhile.
  bool PickMode() const { return picking_; }
  void SetPickMode(bool picking);
  const ControlOutline& PickOutline() const { return pick_outline_; }
  const ControlTag& PickTag() const { return pick_tag_; }
  // The application's mouse preview: takes all mouse input in pick mode, and a right-button
  // release on the editor's own surface, which opens the editor's menu.
  void MousePreview(formlib::TControl& Receiver, formlib::MouseAction Action,
                    formlib::TMouseButton Button, formlib::TShiftState Shift, formlib::TPoint Point,
                    bool& Taken);
  // The tag that shows the selected control's bounds while it moves.
  const ControlTag& Readout() const { return readout_; }
  // How long the readout stays after the last nudge from the keyboard.
  static constexpr int kReadoutAfterNudgeMs = 1000;
  const EditorMenu& ContextMenu() const { return context_menu_; }

  // The selection. Select makes `control` the one selected control, as a plain release over
  // its list item does. ToggleSelected, what a release with Ctrl does, adds `control` to the
  // selection as FocusComponent, or takes it out when it is selected already; taking out
  // FocusComponent focuses the most recently selected of the others, and the only selected
  // control stays selected (as by Select). Every selected control's mouse events drive the
  // group drag; each one but FocusComponent carries hollow handles.
  void Select(formlib::TControl& control);
  void ToggleSelected(formlib::TControl& control);
  // The selected controls that still exist, in the order they were selected: FocusComponent
  // last. Once the editor has closed, FocusComponent alone.
  std::vector<formlib::TControl*> SelectedControls() const;
  // The squares of the hollow handles, eight per selected control but FocusComponent, in the
  // order of SelectedControls.
  std::vector<const formlib::TControl*> HollowHandleSquares() const;

  // Arranges the selected controls to FocusComponent as one undo step; does nothing when
  // CanArrange is false. CanArrange: enough controls are selected (two, three to distribute)
  // and they share one parent.
  void Arrange(ArrangeCommand command);
  bool CanArrange(ArrangeCommand command) const;

 private:
  // The mouse and click handlers a selected control had before the editor took them over.
  struct TakenOverEvents {
    formlib::ObjectHandle control;
    formlib::TMouseEvent on_mouse_down;
    formlib::TMouseMoveEvent on_mouse_move;
    formlib::TMouseEvent on_mouse_up;
    formlib::TNotifyEvent on_click;
  };
  // A selected control other than FocusComponent: its own handlers and its hollow handles.
  struct OtherSelected {
    TakenOverEvents events;
    std::unique_ptr<HollowHandles> handles;
    formlib::TControl* Control() const {
      return static_cast<formlib::TControl*>(events.control.Get());
    }
  };

  void ReleaseCatalogue();
  // Hands every named control with a font on every named form but the editor to
  // action(form, control), in walk order.
  template <typename Action>
  void WalkLayoutControls(Action&& action);
  // Hands every text of every component of every named form but the editor to
  // visit(form, key, text, assign), in the language file's order.
  template <typename Visit>
  void WalkLanguageTexts(Visit&& visit);
  // Selects the control of item `index` of the component list, as a release over it does.
  void SelectListed(int index, formlib::TShiftState shift);
  // Makes `control` FocusComponent: the status text and the black handles show it.
  void Focus(formlib::TControl& control);
  void TakeOverEvents(formlib::TControl& control);
  void GiveBackEvents();
  TakenOverEvents TakeOverEventsOf(formlib::TControl& control);
  static void GiveBack(TakenOverEvents& events);
  // Gives every other selected control its handlers back and frees their hollow handles.
  void DropOthers();
  // Forgets the other selected controls that were freed, with their hollow handles.
  void ForgetFreedOthers();
  // The selected controls as SelectedControls gives them, after forgetting the freed ones.
  std::vector<formlib::TControl*> Selection();
  // The black handles around FocusComponent and the hollow ones around the others.
  void PlaceAllHandles();
  // The controls a drag of `moving` does not snap to: every handle, and `moving`.
  std::vector<const formlib::TControl*> NotSnappedTo(
      const std::vector<formlib::TControl*>& moving) const;
  bool IsSelected(const formlib::TObject* sender) const;
  // True when a control is selected; otherwise tells the user to select one first.
  bool RequireSelection();

  static constexpr MergeKind kFontSizeMerge = 1;
  // The changes one user action is about to make to `controls`: their states before it.
  static std::vector<ControlChange> ChangesAhead(const std::vector<formlib::TControl*>& controls);
  // Records the changes of ChangesAhead as one step, with the states the controls are in now.
  void RecordChanges(std::vector<ControlChange> changes, MergeKind merge = kNoMerge);
  // Runs change(control) on each selected control, in selection order, as one undo step.
  template <typename Change>
  void ChangeSelected(Change&& change, MergeKind merge = kNoMerge) {
    std::vector<ControlChange> changes = ChangesAhead(Selection());
    for (const ControlChange& each : changes) change(*each.control);
    RecordChanges(std::move(changes), merge);
  }
  // A drag of the selected controls or of a handle is one step, from press to release; its
  // snapping guides stand from the press to the release too. `grabbed` is what the pointer
  // holds (and what snaps), `moving` every control the drag changes.
  void BeginDrag(formlib::TControl& grabbed, const std::vector<formlib::TControl*>& moving);
  void EndDragStep();
  bool IsDragging() const { return TargetDragging || HandleDragging; }
  // Ends a drag that will see no release (Escape, the editor closed, the press lost): its undo
  // step is recorded, its guides go, and the control stays where the last move put it.
  void EndDrag();
  void Nudge(formlib::TKey key, EditingCommand command);
  // Undoes or redoes the latest step. When it restored the selected control its handles follow,
  // and when it changed that control's font the style buttons and the size box show it.
  void UndoOrRedo(EditingCommand command);
  // The font style a style button sets: its own style, or none for "Normal".
  static formlib::TFontStyles StyleOfButton(const formlib::TComponent& button);
  // The style buttons and the size box show `control`'s font, without running their handlers.
  void ShowFontOf(const formlib::TControl& control);

  // The listed control the user points at with `point` of `receiver`'s client area, or null.
  static formlib::TControl* PickableAt(formlib::TControl& receiver, formlib::TPoint point);
  void ShowPickTarget(formlib::TControl* target);
  // Selects `control` as a release with `shift` over its item does, after choosing its form in
  // the form box and showing its item in the list.
  void Pick(formlib::TControl& control, formlib::TShiftState shift);
  void ScrollListTo(int index);
  // Shows the selected control's bounds beside it, or takes them away.
  void ShowReadout();
  // Shows the readout until kReadoutAfterNudgeMs after the last call.
  void ShowReadoutForAWhile();
  void HideReadout();
  void ReadoutTimerFired(formlib::TObject* Sender);
  // Whether a right-button release on `control` opens the editor's menu: on the editor's own
  // surface, where the right button means nothing else.
  bool OpensContextMenu(const formlib::TControl& control) const;

  // FocusComponent's handlers while the editor has them.
  TakenOverEvents taken_over_;
  // The other selected controls, in the order they were selected.
  std::vector<OtherSelected> others_;
  EditHistory history_;
  formlib::CheckedPointer<formlib::TControl> drag_target_;
  std::vector<ControlChange> drag_changes_;
  AlignmentGuides guides_;
  bool picking_ = false;
  formlib::TCursor cursor_before_picking_ = formlib::crDefault;
  formlib::CheckedPointer<formlib::TControl> pick_target_;
  ControlOutline pick_outline_;
  ControlTag pick_tag_;
  ControlTag readout_;
  std::unique_ptr<formlib::TTimer> readout_timer_;
  EditorMenu context_menu_{*this};
};

extern TModifyConponentForm* ModifyConponentForm;
// The control the adjusters, the drag-move and the grab handles act on; null until the first
// selection, set by a selection only, and null again once that control is freed.
extern formlib::CheckedPointer<formlib::TControl> FocusComponent;
