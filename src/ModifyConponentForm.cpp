#include "ModifyConponentForm.h"

#include "FormDescriptions.h"
#include "ProgramFiles.h"
#include "core/Application.h"
#include "core/Published.h"
#include "rtl/SystemLanguage.h"

using namespace formlib;

TModifyConponentForm* ModifyConponentForm = nullptr;
TControl* FocusComponent = nullptr;

namespace {
constexpr int kJapaneseLanguage = 1041;
}  // namespace

const ClassInfo& TModifyConponentForm::StaticClassType() {
  static const ClassInfo info(
      "TModifyConponentForm", &TForm::StaticClassType(), {},
      {PublishMethod("CBFormSelectChange", &TModifyConponentForm::CBFormSelectChange),
       PublishMethod("LBComponentSelectMouseUp", &TModifyConponentForm::LBComponentSelectMouseUp),
       PublishMethod("AdjustComponentPosition", &TModifyConponentForm::AdjustComponentPosition),
       PublishMethod("ComponentStyleChange", &TModifyConponentForm::ComponentStyleChange),
       PublishMethod("CBSizeChange", &TModifyConponentForm::CBSizeChange),
       PublishMethod("FormShow", &TModifyConponentForm::FormShow),
       PublishMethod("btnSaveClick", &TModifyConponentForm::btnSaveClick),
       PublishMethod("FormClose", &TModifyConponentForm::FormClose),
       PublishMethod("btnLoadClick", &TModifyConponentForm::btnLoadClick),
       PublishMethod("btnModifyFormCloseClick", &TModifyConponentForm::btnModifyFormCloseClick),
       PublishMethod("btnSaveMouseDown", &TModifyConponentForm::btnSaveMouseDown)});
  return info;
}

TModifyConponentForm::TModifyConponentForm(TComponent* owner) : TForm(owner) {
  LoadFormDescription(*this, "ModifyConponentForm.form");
  BindComponents();
  const ProgramFiles files = LocateProgramFiles(Application->ExeName());
  LayoutFileName = files.LayoutFileName;
  LanguageFileName = files.LanguageFileName;
  if (GetSystemDefaultLangID() == kJapaneseLanguage) {
    ApplyLocaleFonts(3);
    // An unreadable language file is reported, and the program starts with its own texts.
    try {
      LoadLanguageFile();
    } catch (const Exception& exception) {
      Application->ShowException(exception);
    }
  }
}

void TModifyConponentForm::BindComponents() {
  StatusBar1 = RequireComponent<TStatusBar>(*this, "StatusBar1");
  GBFontStyle = RequireComponent<TGroupBox>(*this, "GBFontStyle");
  GBComponentPos = RequireComponent<TGroupBox>(*this, "GBComponentPos");
  btnComponentUp = RequireComponent<TSpeedButton>(*this, "btnComponentUp");
  btnComponentLeft = RequireComponent<TSpeedButton>(*this, "btnComponentLeft");
  btnComponentRight = RequireComponent<TSpeedButton>(*this, "btnComponentRight");
  btnComponentDown = RequireComponent<TSpeedButton>(*this, "btnComponentDown");
  edComponentShift = RequireComponent<TEdit>(*this, "edComponentShift");
  RBBlod = RequireComponent<TRadioButton>(*this, "RBBlod");
  RBItalic = RequireComponent<TRadioButton>(*this, "RBItalic");
  RBUnderline = RequireComponent<TRadioButton>(*this, "RBUnderline");
  RBStrikeOut = RequireComponent<TRadioButton>(*this, "RBStrikeOut");
  CBSize = RequireComponent<TComboBox>(*this, "CBSize");
  Label1 = RequireComponent<TLabel>(*this, "Label1");
  RBNormal = RequireComponent<TRadioButton>(*this, "RBNormal");
  RBPosMove = RequireComponent<TRadioButton>(*this, "RBPosMove");
  RBSizeChange = RequireComponent<TRadioButton>(*this, "RBSizeChange");
  btnSave = RequireComponent<TButton>(*this, "btnSave");
  btnLoad = RequireComponent<TButton>(*this, "btnLoad");
  CBFormSelect = RequireComponent<TComboBox>(*this, "CBFormSelect");
  LBComponentSelect = RequireComponent<TListBox>(*this, "LBComponentSelect");
  Label3 = RequireComponent<TLabel>(*this, "Label3");
  Label4 = RequireComponent<TLabel>(*this, "Label4");
  btnModifyFormClose = RequireComponent<TButton>(*this, "btnModifyFormClose");
}
