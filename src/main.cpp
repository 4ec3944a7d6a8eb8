#include <QApplication>
#include <iostream>
#include <memory>

#include "CommandLine.h"
#include "ProgramScope.h"
#include "QtBackend.h"
#include "rtl/FilePaths.h"

int main(int argc, char** argv) {
  // Options are answered before Qt starts, so --help and --version need no display.
  if (const std::optional<int> status =
          AnswerCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                            formlib::CurrentExecutablePath(), std::cout, std::cerr)) {
    return *status;
  }
  QApplication qt_application(argc, argv);
  ProgramScope program(std::make_unique<formlib::qt::QtBackend>(),
                       formlib::CurrentExecutablePath());
  return program.Run();
}
