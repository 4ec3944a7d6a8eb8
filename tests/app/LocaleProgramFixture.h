#pragma once

// Starts the whole program under a chosen process locale, after the test has prepared the
// executable's directory (the language file among it), and records what the program had done
// at each change of the screen cursor and when the main form was first shown.

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScopedLocale.h"
#include "TestFiles.h"
#include "app/ProgramFixture.h"

// One moment of the program's run as the screen saw it.
struct ProgramMoment {
  std::string event;  // "cursor <number>" or "Form1 shown"
  bool form1_visible = false;
  std::string button1_caption;
  std::string button1_font_name;
};

// The headless backend, noting a moment at each cursor change and at each show of Form1 (the
// headless backend gives no peers, so Form1 asks for its peer each time it becomes visible).
class MomentRecordingBackend : public formlib::headless::HeadlessBackend {
 public:
  std::unique_ptr<formlib::ControlPeer> CreatePeer(formlib::TControl& control) override {
    if (&control == Form1) Note("Form1 shown");
    return HeadlessBackend::CreatePeer(control);
  }
  void SetScreenCursor(formlib::TCursor cursor) override {
    Note("cursor " + std::to_string(cursor));
    HeadlessBackend::SetScreenCursor(cursor);
  }

  const std::vector<ProgramMoment>& Moments() const { return moments_; }

 private:
  void Note(std::string event) {
    ProgramMoment& moment = moments_.emplace_back();
    moment.event = std::move(event);
    // Form1 becomes the main form once its constructor has finished.
    if (Form1 == nullptr || formlib::Application->MainForm() != Form1) return;
    moment.form1_visible = Form1->Visible();
    moment.button1_caption = Form1->Button1->Caption();
    moment.button1_font_name = Form1->Button1->Font().Name();
  }

  std::vector<ProgramMoment> moments_;
};

// The program is not started by SetUp: a test prepares Directory(), then calls one of the
// Start functions.
class LocaleProgramTest : public ProgramTest {
 protected:
  static constexpr const char* kJapanese = "ja_JP.UTF-8";
  static constexpr const char* kNotJapanese = "C";

  void SetUp() override { MakeDirectory(); }
  void TearDown() override {
    ProgramTest::TearDown();
    locale_.reset();
  }

  void StartWithLocale(const char* locale) {
    locale_.emplace(locale);
    auto backend = std::make_unique<MomentRecordingBackend>();
    recorder_ = backend.get();
    StartProgram(std::move(backend));
  }
  void StartJapanese() { StartWithLocale(kJapanese); }
  void StartNotJapanese() { StartWithLocale(kNotJapanese); }

  // A press and release of `button` on the editor's Save button, opening the editor first.
  void PressSave(formlib::TMouseButton button) {
    if (!Editor().Visible()) OpenEditor();
    input.Press(*Editor().btnSave, button, 10, 10);
    input.Release(*Editor().btnSave, button, 10, 10);
  }

  const std::vector<ProgramMoment>& Moments() const { return recorder_->Moments(); }

  std::string LanguageFilePath() const { return (Directory() / "LanguageJ.ini").string(); }
  void WriteLanguageFile(std::string_view bytes) const { WriteBytes(LanguageFilePath(), bytes); }
  // The file's bytes; nullopt when there is no file.
  std::optional<std::string> ReadLanguageFile() const {
    if (!std::filesystem::is_regular_file(LanguageFilePath())) return std::nullopt;
    return ReadBytes(LanguageFilePath());
  }

 private:
  std::optional<ScopedLocale> locale_;
  MomentRecordingBackend* recorder_ = nullptr;
};
