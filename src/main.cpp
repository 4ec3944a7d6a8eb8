#include <QApplication>
#include <memory>

#include "QtBackend.h"
#include "Startup.h"
#include "core/ApplicationScope.h"

int main(int argc, char** argv) {
  QApplication qt_application(argc, argv);
  formlib::ApplicationScope form_library(std::make_unique<formlib::qt::QtBackend>(),
                                         formlib::CurrentExecutablePath());
  return RunProgram();
}
