/*
 * Builds the editor form from its description, attaches its tools and works out its file paths,
 * then on a Japanese system switches the fonts and loads the translated texts.
 */
#include "editor/ModifyConponentForm.h"

#include "editor/EditorTools.h"
#include "resources/FormDescriptions.h"
#include "resources/ProgramFiles.h"
#include "rtl/SystemLanguage.h"
#include "runtime/Application.h"

using namespace formlib;

TModifyConponentForm* ModifyConponentForm = nullptr;
CheckedPointer<TControl> FocusComponent;

namespace {
constexpr int kJapaneseLanguage = 1041;
}  // namespace

const ClassInfo& TModifyConponentForm::StaticClassType() {
  static const ClassInfo info("TModifyConponentForm", &TForm::StaticClassType(), {},
                              &PublishedMethods(), nullptr, &PublishedFields());
  return info;
}

TModifyConponentForm::TModifyConponentForm(TComponent* owner)
    : TForm(owner), tools_(std::make_unique<EditorTools>(*this)) {
  LoadFormDescription(*this, "ModifyConponentForm.form");
  tools_->Attach();
  // These paths must be set before LoadLanguageFile runs below, as it reads LanguageFileName.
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

// Defined here because the header only forward-declares EditorTools, and unique_ptr needs the
// complete type to delete it.
TModifyConponentForm::~TModifyConponentForm() = default;
