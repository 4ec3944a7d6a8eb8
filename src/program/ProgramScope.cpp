/*
 * Ties the form library's start and shutdown, the creation of both forms and the message loop to
 * the life of one object.
 */
#include "program/ProgramScope.h"

#include <utility>

#include "editor/ModifyConponentForm.h"
#include "program/Unit1.h"
#include "resources/FormDescriptions.h"
#include "runtime/Application.h"

using namespace formlib;

ProgramScope::ProgramScope(std::unique_ptr<Backend> backend, std::string exe_name)
    : library_(std::make_unique<ApplicationScope>(std::move(backend), std::move(exe_name))) {
  // Done before Run() creates the forms, so that the lookup is in place when their descriptions
  // are read.
  RegisterFormResources();
}

ProgramScope::~ProgramScope() {
  library_.reset();
  Form1 = nullptr;
  ModifyConponentForm = nullptr;
  FocusComponent = nullptr;
}

int ProgramScope::Run() {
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
