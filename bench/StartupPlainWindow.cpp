// The least a Qt program does to show a window: one empty widget with Form1's client size, or
// with --one-label the same holding one label with Form1's first caption in the forms' font,
// ending once its first frame is painted. bench_startup times both beside the program: the
// label adds the first font's matching and loading and one text's layout and drawing, which
// every window with a caption pays.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <string_view>

#include "FirstFrameProbe.h"

namespace {
// Form1 is 719 x 609 outside; its client area is 8 narrower and 32 lower.
constexpr int kClientWidth = 711;
constexpr int kClientHeight = 577;

// Form1's Label1: its place and caption, in Liberation Sans at 13 pixels as the program draws
// the forms' "MS Sans Serif".
void AddOneLabel(QWidget& window) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  QApplication::setFont(font);
  auto* label = new QLabel(QStringLiteral("Label1"), &window);
  label->setGeometry(16, 32, 41, 16);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication qt_application(argc, argv);
  QWidget window;
  window.resize(kClientWidth, kClientHeight);
  if (argc > 1 && std::string_view(argv[1]) == "--one-label") AddOneLabel(window);
  FirstFrameProbe probe([] { QCoreApplication::quit(); });
  probe.Watch(window);
  window.show();
  return QApplication::exec();
}
