/*
 * Builds the main form from its stored description, then ties the controls found there to the
 * form's fields, which the click handlers and other code use. The class information publishes both
 * click handlers under their names. The global pointer is null until the form is created.
 */
#include "Unit1.h"

#include "FormDescriptions.h"
#include "ModifyConponentForm.h"
#include "core/Dialogs.h"
#include "core/Published.h"

using namespace formlib;

TForm1* Form1 = nullptr;

const ClassInfo& TForm1::StaticClassType() {
  static const ClassInfo info("TForm1", &TForm::StaticClassType(), {},
                              {PublishMethod("Button2Click", &TForm1::Button2Click),
                               PublishMethod("Button1Click", &TForm1::Button1Click)});
  return info;
}

// The description has to be loaded first: the lookups below find by name the controls that the
// load put on this form, so a control renamed in Form1.form must be renamed here too.
TForm1::TForm1(TComponent* owner) : TForm(owner) {
  LoadFormDescription(*this, "Form1.form");
  PageControl1 = RequireComponent<TPageControl>(*this, "PageControl1");
  TabSheet1 = RequireComponent<TTabSheet>(*this, "TabSheet1");
  TabSheet2 = RequireComponent<TTabSheet>(*this, "TabSheet2");
  Button1 = RequireComponent<TButton>(*this, "Button1");
  Memo1 = RequireComponent<TMemo>(*this, "Memo1");
  DBChart1 = RequireComponent<TDBChart>(*this, "DBChart1");
  Button2 = RequireComponent<TButton>(*this, "Button2");
  Panel1 = RequireComponent<TPanel>(*this, "Panel1");
  Label1 = RequireComponent<TLabel>(*this, "Label1");
  Label2 = RequireComponent<TLabel>(*this, "Label2");
  Label3 = RequireComponent<TLabel>(*this, "Label3");
  Label4 = RequireComponent<TLabel>(*this, "Label4");
  Label5 = RequireComponent<TLabel>(*this, "Label5");
  Label6 = RequireComponent<TLabel>(*this, "Label6");
  Label7 = RequireComponent<TLabel>(*this, "Label7");
  Label8 = RequireComponent<TLabel>(*this, "Label8");
  Label9 = RequireComponent<TLabel>(*this, "Label9");
  Button3 = RequireComponent<TButton>(*this, "Button3");
}

// Only shows the editor; RunProgram creates it after this form and before the message loop starts.
void TForm1::Button2Click(TObject*) { ModifyConponentForm->SetVisible(true); }

// The parent is read at the click, so the message follows Button1 if it has been moved to another
// parent.
void TForm1::Button1Click(TObject*) { ShowMessage(Button1->Parent()->ClassName()); }
