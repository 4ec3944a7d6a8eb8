// The least a Qt program does to show a window: one empty widget with Form1's client size,
// ending once its first frame is painted. bench_startup times it beside the program.

#include <QApplication>
#include <QWidget>

#include "FirstFrameProbe.h"

namespace {
// Form1 is 719 x 609 outside; its client area is 8 narrower and 32 lower.
constexpr int kClientWidth = 711;
constexpr int kClientHeight = 577;
}  // namespace

int main(int argc, char** argv) {
  QApplication qt_application(argc, argv);
  QWidget window;
  window.resize(kClientWidth, kClientHeight);
  FirstFrameProbe probe([] { QCoreApplication::quit(); });
  probe.Watch(window);
  window.show();
  return QApplication::exec();
}
