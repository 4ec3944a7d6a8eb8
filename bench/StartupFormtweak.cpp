// The program's own start-up, as main() runs it, ending once Form1's first frame is painted:
// the child that bench_startup times. The backend is the program's QtBackend with one addition:
// when the start-up enters the message loop (Form1 is shown and has its native window), the
// window is watched for its first frame, and then Form1 is closed as a user closes it, so that
// the program shuts down the ordinary way.

#include <QApplication>
#include <memory>

#include "FirstFrameProbe.h"
#include "QtBackend.h"
#include "WidgetPeer.h"
#include "program/ProgramScope.h"
#include "program/Unit1.h"
#include "rtl/FilePaths.h"
#include "runtime/Input.h"

namespace {

class FirstFrameBackend : public formlib::qt::QtBackend {
 public:
  void RunMessageLoop() override {
    if (QWidget* window = Form1Window()) probe_.Watch(*window);
    QtBackend::RunMessageLoop();
  }

 private:
  static QWidget* Form1Window() {
    const formlib::qt::WidgetPeer* peer = formlib::qt::WidgetPeer::Of(Form1);
    return peer ? peer->Widget() : nullptr;
  }

  FirstFrameProbe probe_{[] { formlib::DispatchCloseRequest(*Form1); }};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt_application(argc, argv);
  ProgramScope program(std::make_unique<FirstFrameBackend>(), formlib::CurrentExecutablePath());
  return program.Run();
}
