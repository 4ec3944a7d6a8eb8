#include <QApplication>
#include <QIcon>
#include <iostream>
#include <memory>

#include "QtBackend.h"
#include "program/CommandLine.h"
#include "program/ProgramScope.h"
#include "rtl/FilePaths.h"

namespace {

// The icon sizes the install puts in place, compiled in from data/icons.
QIcon ProgramIcon() {
  QIcon icon;
  for (const char* size : {"48x48", "128x128"}) {
    icon.addFile(QStringLiteral(":/icons/%1/formtweak.png").arg(QLatin1String(size)));
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  // Options are answered before Qt starts, so --help and --version need no display.
  if (const std::optional<int> status =
          AnswerCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                            formlib::CurrentExecutablePath(), std::cout, std::cerr)) {
    return *status;
  }
  QApplication qt_application(argc, argv);
  QApplication::setWindowIcon(ProgramIcon());
  // Desktops that find a window's icon through its desktop entry (Wayland's) find it by this.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.formtweak.formtweak"));
  ProgramScope program(std::make_unique<formlib::qt::QtBackend>(),
                       formlib::CurrentExecutablePath());
  return program.Run();
}
