#pragma once

// ProgramScope: the program's life in one object. It starts the form library on `backend`, with
// the executable at `exe_name`, and registers the program's embedded files; Run() is the
// start-up routine. At its end the library shuts down in its own order (freeing the forms and
// forgetting the input state) and the program's globals read null again, so that main() and
// every harness start and end the program the same way.

#include <memory>
#include <string>

#include "core/Backend.h"
#include "runtime/ApplicationScope.h"

class ProgramScope {
 public:
  ProgramScope(std::unique_ptr<formlib::Backend> backend, std::string exe_name);
  ~ProgramScope();
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;

  // Creates the main form and the editor, then runs the message loop until the main form
  // closes. An Exception that escapes is shown and ends the program. Returns the exit code.
  int Run();

  formlib::Backend& GetBackend() const { return library_->GetBackend(); }

 private:
  // Held by pointer so that it ends before the globals are cleared: the forms' destructors
  // still find them.
  std::unique_ptr<formlib::ApplicationScope> library_;
};
