#include "src/Startup.h"

#include "formlib/model/Application.h"
#include "src/FormDescriptions.h"
#include "src/ModifyConponentForm.h"
#include "src/Unit1.h"

using namespace formlib;

int RunProgram() {
  RegisterFormResources();
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(ModifyConponentForm);
    Application->Run();
  } catch (const Exception& exception) {
    Application->ShowException(exception);
  }
  return 0;
}
