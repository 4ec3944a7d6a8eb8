/*
 * Sets up the editor form and defines the two globals shared with its other code. The constructor
 * readies the readout timer, loads the form description, hooks the application's key, capture-loss
 * and mouse-preview events, then works out the file paths. On a Japanese system it ends by
 * switching fonts and loading the language file, so LanguageFileName has to be set by then.
 */
#include "ModifyConponentForm.h"

#include "FormDescriptions.h"
#include "ProgramFiles.h"
#include "rtl/SystemLanguage.h"
#include "runtime/Application.h"

using namespace formlib;

TModifyConponentForm* ModifyConponentForm = nullptr;
CheckedPointer<TControl> FocusComponent;

namespace {
constexpr int kJapaneseLanguage = 1041;
}  // namespace

const ClassInfo& TModifyConponentForm::StaticClassType() {
  // Built on the first call, so it does not depend on the order in which source files initialise
  // their statics.
  static const ClassInfo info("TModifyConponentForm", &TForm::StaticClassType(), {},
                              &PublishedMethods(), nullptr, &PublishedFields());
  return info;
}

TModifyConponentForm::TModifyConponentForm(TComponent* owner)
    : TForm(owner), readout_timer_(std::make_unique<TTimer>(nullptr)) {
  // Stopped until ShowReadoutForAWhile starts it; its handler stops it again, so each wait fires
  // once.
  readout_timer_->SetEnabled(false);
  readout_timer_->SetInterval(kReadoutAfterNudgeMs);
  readout_timer_->SetOnTimer(TNotifyEvent(&TModifyConponentForm::ReadoutTimerFired, this));
  LoadFormDescription(*this, "ModifyConponentForm.form");
  Application->SetOnShortCut(TShortCutEvent(&TModifyConponentForm::FormShortCut, this));
  Application->SetOnCaptureLost(TNotifyEvent(&TModifyConponentForm::CaptureLost, this));
  Application->SetOnMousePreview(TMousePreviewEvent(&TModifyConponentForm::MousePreview, this));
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
