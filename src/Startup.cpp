/*
 * Runs the program from resource registration to exit code; registration stands outside the try,
 * so an exception from it reaches the caller, while one caught here still ends in exit code 0.
 */
#include "Startup.h"

#include "FormDescriptions.h"
#include "ModifyConponentForm.h"
#include "Unit1.h"
#include "core/Application.h"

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
