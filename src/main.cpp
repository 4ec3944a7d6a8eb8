#include <QApplication>
#include <memory>

#include "formlib/model/ApplicationScope.h"
#include "formlib/qt/QtBackend.h"
#include "src/Startup.h"

int main(int argc, char** argv) {
  QApplication qt_application(argc, argv);
  formlib::ApplicationScope form_library(std::make_unique<formlib::qt::QtBackend>(),
                                         formlib::CurrentExecutablePath());
  return RunProgram();
}
