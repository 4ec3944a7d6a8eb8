#pragma once

// ProgramChecks: what must hold after every event of the soak. The boxes shown are the ones a
// user's input may bring up (a number that does not read, a missing selection, Button1's class
// name); the editor's catalogue and grab handles exist exactly while it shows; the layout file,
// when there is one, keeps its format as the soak's own reader (LayoutFileReader) reads it, and
// a Save wrote the controls as they are; no temporary file is left beside the program's files; and
// every native widget stands where its control's bounds say. Each check returns what is wrong, or
// nothing.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SoakProgram.h"

class ProgramChecks {
 public:
  // `directory` holds the program's files and nothing else.
  explicit ProgramChecks(std::filesystem::path directory);

  // Checks the program after one event that showed `boxes` and made Qt print `qt_warnings`.
  std::optional<std::string> AfterEvent(const std::vector<ShownBox>& boxes,
                                        const std::vector<std::string>& qt_warnings);

  // How often each box text was shown, for the summary.
  const std::map<std::string, int>& ShownTexts() const { return shown_texts_; }

 private:
  std::optional<std::string> CheckBoxes(const std::vector<ShownBox>& boxes);
  std::optional<std::string> CheckEditorState() const;
  std::optional<std::string> CheckDirectory() const;
  std::optional<std::string> CheckLayoutFile();
  std::optional<std::string> CheckLanguageFile();
  std::optional<std::string> CheckWidgets() const;

  std::filesystem::path directory_;
  std::string layout_bytes_;
  std::string language_bytes_;
  std::map<std::string, int> shown_texts_;
};
