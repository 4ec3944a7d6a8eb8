#pragma once

// The whole program on the real Qt widgets of whichever platform the test runs on: started as
// main() starts it, in a folder of its own, with its message boxes recorded instead of shown,
// and driven by native mouse and keyboard input through QTest.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QRect>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/Control.h"
#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"
#include "program/ProgramScope.h"

// The native widget of a windowed control; null for a graphic control or one not shown yet.
QWidget* NativeOf(const formlib::TControl* control);

QRect ModelBounds(const formlib::TControl& control);

class QtProgramFixture : public ::testing::Test {
 public:
  // The marks of `group` drawn over `form`.
  static std::vector<formlib::Mark> MarksOver(const formlib::TControl& form, MarkGroup group) {
    formlib::MarkLayer* layer = ModifyConponentForm->Tools().Marks().LayerOver(form);
    return layer ? MarksOf(*layer, group) : std::vector<formlib::Mark>{};
  }

 protected:
  void TearDown() override;

  // Starts the program as main() does; the message loop is left at once and the test drives
  // the widgets itself.
  void StartProgram();

  TModifyConponentForm& Editor() { return *ModifyConponentForm; }
  EditorTools& Tools() { return ModifyConponentForm->Tools(); }

  // A click at the middle of the control: on its widget, or for a graphic control (a speed
  // button) on its parent's widget, which receives the mouse for it.
  void ClickNative(const formlib::TControl* control);
  // Types the name of a form into the editor's form box, as a user does.
  void TypeFormName(const QString& name);
  // A release over the item `name` of the component list, scrolled into view first.
  void SelectComponent(const QString& name);

  std::filesystem::path directory_ =
      std::filesystem::temp_directory_path() / ("formtweak-gui-" + std::to_string(::getpid()));
  std::unique_ptr<ProgramScope> program_;
  std::vector<std::string> boxes_;
};
