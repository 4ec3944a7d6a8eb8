/*
 * Installs the backend and screen before building the application, and destroys the application
 * while both still exist.
 */
#include "runtime/ApplicationScope.h"

#include "controls/Control.h"
#include "core/Resources.h"
#include "runtime/Input.h"

namespace formlib {

ApplicationScope::ApplicationScope(std::unique_ptr<Backend> backend, std::string exe_name)
    : backend_(std::move(backend)), screen_(std::make_unique<TScreen>()) {
  SetCurrentBackend(backend_.get());
  SetHiddenControlObserver(&EndPressWithin);
  Screen = screen_.get();
  application_ = std::make_unique<TApplication>(std::move(exe_name));
  Application = application_.get();
}

ApplicationScope::~ApplicationScope() {
  // Controls hidden during teardown must no longer reach EndPressWithin, which could run the
  // OnCaptureLost handler on a dying application.
  SetHiddenControlObserver(nullptr);
  ResetInput();
  application_.reset();
  Application = nullptr;
  Screen = nullptr;
  screen_.reset();
  backend_.reset();
  SetCurrentBackend(nullptr);
  SetResourceLookup(nullptr);
}

}  // namespace formlib
