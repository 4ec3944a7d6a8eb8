#pragma once

// SoakProgram: the whole program on the real Qt widgets, started as main() starts it with the
// executable in the soak's private directory, so that its layout and language files go there.
// The message loop is left at once: the soak sends the input itself. Modal boxes are recorded
// instead of shown, so that none waits for a click, and so are the warnings Qt prints: each is
// a call the backend should not have made.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QtBackend.h"
#include "program/ProgramScope.h"

struct ShownBox {
  formlib::qt::BoxKind kind;
  std::string text;
};

class SoakProgram {
 public:
  explicit SoakProgram(std::filesystem::path directory);
  ~SoakProgram();
  SoakProgram(const SoakProgram&) = delete;
  SoakProgram& operator=(const SoakProgram&) = delete;

  // Ends the running program, if any, and starts it again.
  void Restart();
  // Lets Qt do what it has been asked to since the last event: paint, delete freed widgets.
  static void ProcessQtEvents();

  // The boxes shown since the last call, oldest first.
  std::vector<ShownBox> TakeBoxes();
  // Qt's warnings and errors since the last call, oldest first.
  static std::vector<std::string> TakeQtWarnings();

 private:
  std::filesystem::path directory_;
  std::unique_ptr<ProgramScope> program_;
  std::vector<ShownBox> boxes_;
};
