#pragma once

// The whole program started in-process on the headless backend, with the executable placed in
// a fresh directory (where ComStyle.cs and LanguageJ.ini go), Form1 grown by a number of named
// labels, and the editor open. The file operations are driven as a user drives them: clicks on
// the editor's buttons through the input driver.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "HeadlessBackend.h"
#include "InputDriver.h"
#include "controls/Label.h"
#include "editor/ModifyConponentForm.h"
#include "program/ProgramScope.h"
#include "program/Unit1.h"

class HeadlessProgram {
 public:
  // Starts the program in a new directory under `parent` and adds `added_labels` labels, each
  // with its own name, caption, font size and place, owned by and parented to Form1.
  HeadlessProgram(const std::filesystem::path& parent, int added_labels)
      : directory_(parent / ("program-" + std::to_string(added_labels))),
        added_labels_(added_labels) {
    std::filesystem::create_directories(directory_);
    program_ =
        std::make_unique<ProgramScope>(std::make_unique<formlib::headless::HeadlessBackend>(),
                                       (directory_ / "formtweak").string());
    program_->Run();
    for (int i = 0; i < added_labels; ++i) AddLabel(i);
    input_.Click(*Form1->Button2);
    ThrowOnError("opening the editor");
  }

  ~HeadlessProgram() {
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  // A left click on Save.
  void SaveLayout() { input_.Click(*ModifyConponentForm->btnSave); }
  // A left click on Load.
  void LoadLayout() { input_.Click(*ModifyConponentForm->btnLoad); }
  // A right-button press and release on Save.
  void ExportLanguage() {
    formlib::TButton& save = *ModifyConponentForm->btnSave;
    input_.Press(save, formlib::mbRight, save.Width() / 2, save.Height() / 2);
    input_.Release(save, formlib::mbRight, save.Width() / 2, save.Height() / 2);
  }
  // The import the program runs at start-up on a Japanese system.
  void ImportLanguage() { ModifyConponentForm->LoadLanguageFile(); }

  int AddedLabels() const { return added_labels_; }
  std::filesystem::path LayoutFile() const { return directory_ / "ComStyle.cs"; }
  std::filesystem::path LanguageFile() const { return directory_ / "LanguageJ.ini"; }

  // The input driver turns an error of a handler into an error box; a benchmark that timed one
  // would time the wrong thing, so it stops here.
  void ThrowOnError(const std::string& doing) {
    for (const auto& box : formlib::headless::HeadlessBackend::Installed().TakeShownBoxes()) {
      if (box.kind == formlib::headless::BoxKind::Error) {
        throw std::runtime_error(doing + " failed: " + box.text);
      }
    }
  }

  // Adds the label of `index`, as every program of the file benchmarks has it: below Form1's
  // client area (577 pixels high), out of view, so that on screen a Load that moves the labels
  // repaints what shows of Form1 and costs what placing them costs, whatever their number.
  static void AddLabel(int index) {
    auto* label = new formlib::TLabel(Form1);
    const std::string number = std::to_string(index);
    label->SetName("BenchLabel" + number);
    label->SetCaption("Caption of label " + number);
    label->Font().SetSize(8 + index % 5);
    label->SetBounds(8 + index % 40 * 16, 600 + index / 40 % 30 * 16, 64 + index % 7, 16);
    label->SetParent(Form1);
  }

 private:
  std::filesystem::path directory_;
  int added_labels_;
  std::unique_ptr<ProgramScope> program_;
  formlib::headless::InputDriver input_;
};
