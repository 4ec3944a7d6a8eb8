/*
 * Ties the program's run to its first completed form: CreateForm registers it, Run shows it and
 * enters the backend's message loop, and closing it reaches Terminate through TakeOverClose.
 */
#include "runtime/Application.h"

#include "controls/Form.h"
#include "controls/HintWindow.h"
#include "core/Backend.h"
#include "core/BoxText.h"
#include "core/ClassInfo.h"

namespace formlib {

TApplication* Application = nullptr;

const ClassInfo& TApplication::StaticClassType() {
  static const ClassInfo info("TApplication", &TComponent::StaticClassType(), {});
  return info;
}

TApplication::TApplication(std::string exe_name)
    : TComponent(nullptr), exe_name_(std::move(exe_name)), hint_window_(new THintWindow(this)) {}

TApplication::~TApplication() {
  ReleaseHintWindow();
  DestroyComponents();
}

void TApplication::FormCreated(TForm* form) {
  if (!main_form_) main_form_ = form;
}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  // If Terminate ran during Show, its quit request came before the loop, so the loop must not
  // start.
  if (!terminated_) CurrentBackend().RunMessageLoop();
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  CurrentBackend().QuitMessageLoop();
}

bool TApplication::TakeOverClose(TComponent& form) {
  if (&form != main_form_) return false;
  Terminate();
  return true;
}

void TApplication::ShowException(const Exception& exception) {
  CurrentBackend().ShowError(BoxText(exception.Message()));
}

void TApplication::ReleaseHintWindow() {
  delete hint_window_;
  // Null makes a second call harmless, as when the destructor follows an earlier release.
  hint_window_ = nullptr;
}

}  // namespace formlib
