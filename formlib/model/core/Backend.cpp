/*
 * Holds a non-owning pointer to the backend in use; passing null to SetCurrentBackend makes
 * CurrentBackend throw again.
 */
#include "core/Backend.h"

#include <stdexcept>

namespace formlib {

namespace {
Backend* current_backend = nullptr;
}  // namespace

Backend& CurrentBackend() {
  if (!current_backend) throw std::logic_error("no backend: create an ApplicationScope first");
  return *current_backend;
}

void SetCurrentBackend(Backend* backend) { current_backend = backend; }

}  // namespace formlib
