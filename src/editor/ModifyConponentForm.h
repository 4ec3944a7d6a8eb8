#pragma once

// The component editor: a stay-on-top tool window with which the user picks one of the
// program's forms, picks one of its controls, and moves, resizes and restyles it. The class holds
// the form's controls, handlers and state; its concerns live in separate files: construction
// here, the form catalogue in Catalogue.cpp, the selection and drag-move in Selection.cpp, the
// grab handles in GrabHandles.cpp, the arrow, style and size adjusters in Adjusters.cpp, the
// layout file in LayoutFile.cpp, the language file in LanguageFile.cpp and the Japanese font
// switch in LocaleFonts.cpp. What the program adds to the editor (several controls at once,
// snapping, pick mode, the readout, undo, the keys, arranging, the menu) are tools of their own
// in the rooms beside this file, reached through EditorTools.

#include <array>
#include <memory>
#include <string>
#include <vector>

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
#include "core/PublishedField.h"
#include "core/PublishedMethod.h"
#include "editor/context/FocusComponent.h"

class EditorTools;

class TModifyConponentForm : public formlib::TForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_FIELDS(TModifyConponentForm)
  FORMLIB_PUBLISHED_METHODS(TModifyConponentForm)

 public:
  explicit TModifyConponentForm(formlib::TComponent* owner);
  ~TModifyConponentForm() override;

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

  // The additions: selection of several controls, the drag session, pick mode, the readout,
  // undo, the arrange commands and the menu (see EditorTools).
  EditorTools& Tools() { return *tools_; }

 private:
  std::unique_ptr<EditorTools> tools_;
};

extern TModifyConponentForm* ModifyConponentForm;
