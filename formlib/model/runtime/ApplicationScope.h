#pragma once

// ApplicationScope: the form library's life. It installs a backend, creates the application
// object (with its hint window) and the screen, and at its end shuts down in the library's
// order: the hint window first, then the application's components from the last to the first;
// the input state (capture, pressed control) and the resource look-up are forgotten with it.

#include <memory>
#include <string>

#include "core/Backend.h"
#include "core/Screen.h"
#include "runtime/Application.h"

namespace formlib {

class ApplicationScope {
 public:
  ApplicationScope(std::unique_ptr<Backend> backend, std::string exe_name);
  ~ApplicationScope();
  ApplicationScope(const ApplicationScope&) = delete;
  ApplicationScope& operator=(const ApplicationScope&) = delete;

  Backend& GetBackend() const { return *backend_; }

 private:
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<TScreen> screen_;
  std::unique_ptr<TApplication> application_;
};

}  // namespace formlib
