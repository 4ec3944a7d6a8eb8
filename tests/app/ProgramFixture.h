#pragma once

// Starts the whole program on the headless backend, with the executable placed in a fresh
// temporary directory (where the layout and language files go), and drives it as a user does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessBackend.h"
#include "InputDriver.h"
#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"
#include "editor/marks/FormOverlay.h"
#include "program/ProgramScope.h"
#include "program/Unit1.h"

namespace formlib {
inline void PrintTo(const TPoint& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}
inline void PrintTo(TMouseButton button, std::ostream* out) {
  *out << (button == mbLeft ? "left" : button == mbRight ? "right" : "middle") << " button";
}
inline void PrintTo(const TBounds& bounds, std::ostream* out) {
  *out << "(" << bounds.left << ", " << bounds.top << ", " << bounds.width << " x " << bounds.height
       << ")";
}
}  // namespace formlib

using Bounds = formlib::TBounds;

inline Bounds BoundsOf(const formlib::TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// One change of a control as the screen is told about it, with the control's state right after.
struct ShownChange {
  formlib::ControlAspect aspect;
  Bounds bounds;
  int font_size = 0;
};

// A headless backend that gives the control named `watched` a peer recording every change the
// screen is told about, so a test sees the single steps of one user action.
class RecordingBackend : public formlib::headless::HeadlessBackend {
 public:
  explicit RecordingBackend(std::string watched) : watched_(std::move(watched)) {}

  std::unique_ptr<formlib::ControlPeer> CreatePeer(formlib::TControl& control) override {
    if (control.Name() != watched_) return nullptr;
    return std::make_unique<RecordingPeer>(control, changes_);
  }

  // The changes since the last of the Take calls, oldest first.
  std::vector<ShownChange> TakeChanges() { return std::exchange(changes_, {}); }
  // The same, only the bounds after each change of bounds.
  std::vector<Bounds> TakeBounds() {
    std::vector<Bounds> bounds;
    for (const ShownChange& change : TakeChanges()) {
      if (change.aspect == formlib::ControlAspect::Bounds) bounds.push_back(change.bounds);
    }
    return bounds;
  }
  // The same, only the font size after each change of the font.
  std::vector<int> TakeFontSizes() {
    std::vector<int> sizes;
    for (const ShownChange& change : TakeChanges()) {
      if (change.aspect == formlib::ControlAspect::Font) sizes.push_back(change.font_size);
    }
    return sizes;
  }

 private:
  class RecordingPeer : public formlib::ControlPeer {
   public:
    RecordingPeer(formlib::TControl& control, std::vector<ShownChange>& changes)
        : control_(control), changes_(changes) {}
    void Update(formlib::ControlAspect aspect) override {
      changes_.push_back({aspect, BoundsOf(control_), control_.Font().Size()});
    }
    // Where the model itself puts a control without a client offset of its own.
    formlib::TPoint ClientOrigin() const override {
      const formlib::TPoint corner{control_.Left(), control_.Top()};
      return control_.Parent() ? control_.Parent()->ClientToScreen(corner) : corner;
    }

   private:
    formlib::TControl& control_;
    std::vector<ShownChange>& changes_;
  };

  std::string watched_;
  std::vector<ShownChange> changes_;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDirectory();
    StartProgram();
  }

  // Makes the fresh directory the executable lies in. A fixture that prepares files there
  // before the start calls this, then StartProgram.
  void MakeDirectory() {
    directory_ =
        std::filesystem::temp_directory_path() /
        ("formtweak-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(directory_);
  }

  // Starts the whole program on `backend`, with the executable in Directory().
  void StartProgram(std::unique_ptr<formlib::headless::HeadlessBackend> backend =
                        std::make_unique<formlib::headless::HeadlessBackend>()) {
    program_ =
        std::make_unique<ProgramScope>(std::move(backend), (directory_ / "formtweak").string());
    program_->Run();
  }

  // Ends the program as its scope ends at the close of main().
  void EndProgram() { program_.reset(); }

  void TearDown() override {
    EndProgram();
    std::filesystem::remove_all(directory_);
  }

  formlib::headless::HeadlessBackend& Backend() {
    return formlib::headless::HeadlessBackend::Installed();
  }
  TModifyConponentForm& Editor() { return *ModifyConponentForm; }
  EditorTools& Tools() { return ModifyConponentForm->Tools(); }

  // The marks of `group` the editor's tools draw over the form `control` stands on.
  std::vector<formlib::Mark> MarksOver(const formlib::TControl& control, MarkGroup group) {
    formlib::MarkLayer* layer = Tools().Marks().LayerOver(control);
    return layer ? MarksOf(*layer, group) : std::vector<formlib::Mark>{};
  }
  // Those of them that are drawn: their control shows.
  std::vector<formlib::Mark> ShownMarksOver(const formlib::TControl& control, MarkGroup group) {
    std::vector<formlib::Mark> marks = MarksOver(control, group);
    std::erase_if(marks,
                  [](const formlib::Mark& mark) { return !formlib::MarkLayer::Shows(mark); });
    return marks;
  }
  // `control`'s bounds in the client area of its form, where its marks are drawn.
  static Bounds BoundsOnForm(const formlib::TControl& control) {
    return BoundsInForm(control, *FormUnder(control));
  }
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

  // The grab handle named `name` ("TL" ... "BR").
  formlib::TPanel& GrabHandle(std::string_view name) {
    for (formlib::TPanel* handle : Editor().GrabHandles) {
      if (handle && handle->Name() == name) return *handle;
    }
    throw std::logic_error("no grab handle named " + std::string(name));
  }
  formlib::TPoint GrabHandleAt(std::string_view name) {
    const formlib::TPanel& handle = GrabHandle(name);
    return {handle.Left(), handle.Top()};
  }

  // Chooses the form `name` from the editor's form list, as a user picks it from the drop-down.
  void ChooseForm(std::string_view name) {
    const int index = Editor().CBFormSelect->Items().IndexOf(name);
    ASSERT_GE(index, 0) << name << " is not in the form list";
    input.ChooseItem(*Editor().CBFormSelect, index);
  }

  // Selects the control `name` by a release over its item in the component list.
  void SelectComponent(std::string_view name, formlib::TMouseButton button = formlib::mbLeft,
                       formlib::TShiftState shift = 0) {
    formlib::TListBox& list = *Editor().LBComponentSelect;
    const int index = list.Items().IndexOf(name);
    ASSERT_GE(index, 0) << name << " is not in the component list";
    const int visible_rows = list.ClientHeight() / list.ItemHeight();
    if (index < list.TopIndex() || index >= list.TopIndex() + visible_rows) {
      input.ScrollTo(list, index);
    }
    const int y = (index - list.TopIndex()) * list.ItemHeight() + list.ItemHeight() / 2;
    input.Press(list, button, 10, y, shift);
    input.Release(list, button, 10, y, shift);
  }

  // Opens the editor if it is closed and selects the control `name` of Form1.
  void SelectOnForm1(std::string_view name) {
    if (!Editor().Visible()) OpenEditor();
    ChooseForm("Form1");
    SelectComponent(name);
  }

  // The keys of undo and redo, pressed outside any text field.
  void Undo() { input.PressKey('Z', formlib::ssCtrl); }
  void Redo() { input.PressKey('Y', formlib::ssCtrl); }

  formlib::headless::InputDriver input;

 private:
  static inline int counter_ = 0;
  std::filesystem::path directory_;
  std::unique_ptr<ProgramScope> program_;
};

// The program with a backend that records what the screen is told about Button1 of the main
// form.
class Button1RecordingTest : public ProgramTest {
 protected:
  void SetUp() override {
    MakeDirectory();
    StartProgram(std::make_unique<RecordingBackend>("Button1"));
  }
  RecordingBackend& Recorder() { return static_cast<RecordingBackend&>(Backend()); }
};
