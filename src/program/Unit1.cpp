/*
 * Builds the main form from its embedded description and answers its two buttons.
 */
#include "program/Unit1.h"

#include "core/Dialogs.h"
#include "editor/ModifyConponentForm.h"
#include "resources/FormDescriptions.h"

using namespace formlib;

TForm1* Form1 = nullptr;

const ClassInfo& TForm1::StaticClassType() {
  static const ClassInfo info("TForm1", &TForm::StaticClassType(), {}, &PublishedMethods(), nullptr,
                              &PublishedFields());
  return info;
}

TForm1::TForm1(TComponent* owner) : TForm(owner) { LoadFormDescription(*this, "Form1.form"); }

// Run() creates the editor after Form1, so this pointer is set only once both exist, which is
// before the message loop delivers clicks.
void TForm1::Button2Click(TObject*) { ModifyConponentForm->SetVisible(true); }

void TForm1::Button1Click(TObject*) { ShowMessage(Button1->Parent()->ClassName()); }
