/*
 * Sets up the backend, screen and application for the life of one object and takes them down
 * again, keeping the global pointers in step.
 */
#include "core/ApplicationScope.h"

#include <stdexcept>

#include "core/Input.h"
#include "core/Resources.h"

namespace formlib {

namespace {
Backend* current_backend = nullptr;
}  // namespace

Backend& CurrentBackend() {
  if (!current_backend) throw std::logic_error("no backend: create an ApplicationScope first");
  return *current_backend;
}

ApplicationScope::ApplicationScope(std::unique_ptr<Backend> backend, std::string exe_name)
    : backend_(std::move(backend)), screen_(std::make_unique<TScreen>()) {
  current_backend = backend_.get();
  Screen = screen_.get();
  // The backend and Screen are already in place while the application is constructed.
  application_ = std::make_unique<TApplication>(std::move(exe_name));
  Application = application_.get();
}

ApplicationScope::~ApplicationScope() {
  ResetInput();
  // Application still points at the object during its destruction, and the backend goes after both
  // application and screen, so their destructors can still reach it.
  application_.reset();
  Application = nullptr;
  Screen = nullptr;
  screen_.reset();
  backend_.reset();
  current_backend = nullptr;
  SetResourceLookup(nullptr);
}

}  // namespace formlib
