#pragma once

// The fixture of the library's tests: the form library running on the headless backend, and
// a user's mouse and keyboard.

#include <gtest/gtest.h>

#include <memory>

#include "HeadlessBackend.h"
#include "InputDriver.h"
#include "controls/Form.h"
#include "rtl/FilePaths.h"
#include "runtime/ApplicationScope.h"

namespace formlib {

class HeadlessTest : public ::testing::Test {
 protected:
  // A form owned by the application, at screen position (left, top), shown.
  TForm& ShownForm(int left = 100, int top = 200, int width = 408, int height = 332) {
    auto* form = new TForm(Application);
    form->SetBounds(left, top, width, height);
    form->Show();
    return *form;
  }

  ApplicationScope scope_{std::make_unique<headless::HeadlessBackend>(), CurrentExecutablePath()};
  headless::HeadlessBackend& backend_ = headless::HeadlessBackend::Installed();
  headless::InputDriver input_;
};

}  // namespace formlib
