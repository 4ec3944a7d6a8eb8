#pragma once

// The whole program started in-process on the Qt backend (on the platform QT_QPA_PLATFORM names,
// offscreen where it names none), with its files in a fresh directory, Form1 grown by the same
// labels as HeadlessProgram's and the editor open: the file operations as they run on screen.
// A Load is clicked through the model's dispatch, as the backend sends a click, and ends once
// the repaints it caused are painted.

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HeadlessProgram.h"
#include "QtBackend.h"
#include "QtProgram.h"
#include "editor/ModifyConponentForm.h"
#include "program/ProgramScope.h"
#include "program/Unit1.h"

class QtFileProgram {
 public:
  QtFileProgram(const std::filesystem::path& parent, int added_labels)
      : directory_(parent / ("qt-program-" + std::to_string(added_labels))),
        added_labels_(added_labels) {
    std::filesystem::create_directories(directory_);
    StartQt();
    auto backend = std::make_unique<formlib::qt::QtBackend>();
    backend->SetModalBoxHandler(
        [this](formlib::qt::BoxKind, std::string_view text) { boxes_.emplace_back(text); });
    program_ =
        std::make_unique<ProgramScope>(std::move(backend), (directory_ / "formtweak").string());
    // The start-up shows Form1 and enters the message loop, which this ends at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    program_->Run();
    for (int i = 0; i < added_labels; ++i) HeadlessProgram::AddLabel(i);
    QtProgram::Click(*Form1->Button2);
    ThrowOnError("opening the editor");
  }

  ~QtFileProgram() {
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  QtFileProgram(const QtFileProgram&) = delete;
  QtFileProgram& operator=(const QtFileProgram&) = delete;

  void LoadLayout() { QtProgram::Click(*ModifyConponentForm->btnLoad); }

  int AddedLabels() const { return added_labels_; }
  std::filesystem::path LayoutFile() const { return directory_ / "ComStyle.cs"; }

  // A box means a handler failed; a benchmark that timed it would time the wrong thing.
  void ThrowOnError(const std::string& doing) {
    if (boxes_.empty()) return;
    const std::string text = boxes_.front();
    boxes_.clear();
    throw std::runtime_error(doing + " failed: " + text);
  }

 private:
  // One QApplication for the process, made when the first program on Qt starts.
  static void StartQt() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_files";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
  }

  std::filesystem::path directory_;
  int added_labels_;
  std::vector<std::string> boxes_;
  std::unique_ptr<ProgramScope> program_;
};
