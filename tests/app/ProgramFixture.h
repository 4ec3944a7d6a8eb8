#pragma once

// Starts the whole program on the headless backend, with the executable placed in a fresh
// temporary directory (where the layout and language files go), and drives it as a user does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formlib/headless/HeadlessBackend.h"
#include "formlib/headless/InputDriver.h"
#include "formlib/model/ApplicationScope.h"
#include "src/ModifyConponentForm.h"
#include "src/Startup.h"
#include "src/Unit1.h"

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ =
        std::filesystem::temp_directory_path() /
        ("formtweak-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(directory_);
    scope_ = std::make_unique<formlib::ApplicationScope>(
        std::make_unique<formlib::headless::HeadlessBackend>(),
        (directory_ / "formtweak").string());
    RunProgram();
  }

  void TearDown() override {
    scope_.reset();
    Form1 = nullptr;
    ModifyConponentForm = nullptr;
    FocusComponent = nullptr;
    std::filesystem::remove_all(directory_);
  }

  formlib::headless::HeadlessBackend& Backend() {
    return formlib::headless::HeadlessBackend::Installed();
  }
  TModifyConponentForm& Editor() { return *ModifyConponentForm; }
  const std::filesystem::path& Directory() const { return directory_; }

  // The texts the user sees in a list, top to bottom.
  static std::vector<std::string> Texts(const formlib::TStrings& items) {
    std::vector<std::string> texts;
    for (int i = 0; i < items.Count(); ++i) texts.push_back(items.Strings(i));
    return texts;
  }

  // The texts of the message boxes shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const auto& box : Backend().TakeShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  void OpenEditor() { input.Click(*Form1->Button2); }

  // Chooses the form `name` from the editor's form list, as a user picks it from the drop-down.
  void ChooseForm(std::string_view name) {
    const int index = Editor().CBFormSelect->Items().IndexOf(name);
    ASSERT_GE(index, 0) << name << " is not in the form list";
    input.ChooseItem(*Editor().CBFormSelect, index);
  }

  // Selects the control `name` by a release over its item in the component list.
  void SelectComponent(std::string_view name, formlib::TMouseButton button = formlib::mbLeft) {
    formlib::TListBox& list = *Editor().LBComponentSelect;
    const int index = list.Items().IndexOf(name);
    ASSERT_GE(index, 0) << name << " is not in the component list";
    const int visible_rows = list.ClientHeight() / list.ItemHeight();
    if (index < list.TopIndex() || index >= list.TopIndex() + visible_rows) {
      input.ScrollTo(list, index);
    }
    const int y = (index - list.TopIndex()) * list.ItemHeight() + list.ItemHeight() / 2;
    input.Press(list, button, 10, y);
    input.Release(list, button, 10, y);
  }

  formlib::headless::InputDriver input;

 private:
  static inline int counter_ = 0;
  std::filesystem::path directory_;
  std::unique_ptr<formlib::ApplicationScope> scope_;
};
