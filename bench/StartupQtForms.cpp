// Form1 and the editor written the way a Qt programmer writes these two windows without a form
// library, as Designer's generated code does: plain widgets placed at the descriptions' bounds,
// one application font, Qt's default style (Fusion on the offscreen and xcb platforms without a
// desktop theme, the style the program draws in), the chart painted with QPainter
// (PaintedChart) as the program paints its own. Form1 is shown; the editor is made with all its
// controls and stays hidden, as it is until Button2 opens it. It ends once Form1's first frame
// is painted: bench_startup times it beside the program as the floor of these windows.

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <string_view>

#include "EmbeddedForms.h"
#include "FirstFrameProbe.h"
#include "PaintedChart.h"

namespace {

// The descriptions' "MS Sans Serif" at 13 and 20 pixels, drawn in Liberation Sans as the
// program draws it.
QFont FormFont(int pixel_size) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixel_size);
  return font;
}

template <typename Widget>
Widget* Placed(Widget* widget, const QRect& bounds) {
  widget->setGeometry(bounds);
  return widget;
}

QPushButton* Button(QWidget* parent, const QString& text, QRect bounds) {
  return Placed(new QPushButton(text, parent), bounds);
}

QLabel* Label(QWidget* parent, const QString& text, QRect bounds) {
  return Placed(new QLabel(text, parent), bounds);
}

QRadioButton* RadioButton(QWidget* parent, const QString& text, QRect bounds,
                          bool checked = false) {
  auto* button = Placed(new QRadioButton(text, parent), bounds);
  button->setChecked(checked);
  return button;
}

// An arrow picture, its background (the bottom-left pixel's colour) transparent.
QIcon Glyph(std::string_view file_name) {
  const std::string_view bytes = formtweak::FindEmbeddedFile(file_name).value_or("");
  const QImage image = QImage::fromData(
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setMask(pixmap.createMaskFromColor(image.pixel(0, image.height() - 1)));
  return QIcon(pixmap);
}

QToolButton* SpeedButton(QWidget* parent, std::string_view glyph_file, QRect bounds) {
  auto* button = Placed(new QToolButton(parent), bounds);
  button->setAutoRaise(true);
  button->setIcon(Glyph(glyph_file));
  return button;
}

// Form1, 719 x 609 outside: its client area is 8 narrower and 32 lower.
void BuildForm1(QWidget& form) {
  form.setWindowTitle(QStringLiteral("Form1"));
  form.setGeometry(229, 190, 711, 577);

  auto* pages = Placed(new QTabWidget(&form), {25, 288, 464, 281});
  auto* sheet1 = new QWidget;
  Button(sheet1, "Button1", {41, 41, 73, 24});
  Placed(new QPlainTextEdit(QStringLiteral("Memo1"), sheet1), {176, 41, 217, 176});
  pages->addTab(sheet1, QStringLiteral("TabSheet1"));
  auto* sheet2 = new QWidget;
  Button(sheet2, "Button3", {152, 64, 75, 25});
  pages->addTab(sheet2, QStringLiteral("TabSheet2"));

  Placed(new PaintedChart(QStringLiteral("TDBChart"), &form), {25, 16, 400, 250});
  Button(&form, "Button2", {432, 16, 75, 25});

  auto* panel = Placed(new QFrame(&form), {440, 64, 193, 209});
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  for (int i = 0; i < 9; ++i) {
    const int column = i < 4 || i == 8 ? 16 : 104;
    const int row = 32 + 24 * (i % 4) + (i == 8 ? 96 : 0);
    Label(panel, QStringLiteral("Label%1").arg(i + 1), {column, row, 41, 16});
  }
}

void BuildFontStyleGroup(QWidget& editor) {
  auto* group =
      Placed(new QGroupBox(QStringLiteral("Font Style Select"), &editor), {9, 289, 176, 120});
  Label(group, "Size Select", {9, 89, 67, 16});
  RadioButton(group, "Blod", {9, 41, 56, 16});
  RadioButton(group, "Italic", {9, 65, 56, 17});
  RadioButton(group, "Underline", {89, 17, 80, 17});
  RadioButton(group, "StrikeOut", {89, 41, 80, 16});
  auto* size = Placed(new QComboBox(group), {89, 84, 48, 24});
  size->setEditable(true);
  for (int points = 2; points <= 20; points += 2) size->addItem(QString::number(points));
  size->setEditText(QStringLiteral("8"));
  RadioButton(group, "Normal", {9, 16, 80, 17}, true);
}

void BuildPositionGroup(QWidget& editor) {
  auto* group =
      Placed(new QGroupBox(QStringLiteral("Component Modify"), &editor), {192, 289, 130, 168});
  SpeedButton(group, "ArrowUp.bmp", {48, 62, 37, 32});
  SpeedButton(group, "ArrowLeft.bmp", {9, 94, 37, 33});
  SpeedButton(group, "ArrowRight.bmp", {89, 94, 37, 33});
  SpeedButton(group, "ArrowDown.bmp", {48, 126, 37, 32});
  Placed(new QLineEdit(QStringLiteral("5"), group), {50, 97, 31, 24});
  RadioButton(group, "Position Move", {9, 16, 112, 17}, true);
  RadioButton(group, "Size Change", {9, 41, 112, 16});
}

// The editor, 338 x 509 outside, on top of the other windows.
void BuildEditor(QWidget& editor) {
  editor.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  editor.setWindowTitle(QStringLiteral("Modify Component Form"));
  editor.setGeometry(932, 508, 330, 477);

  const QFont large = FormFont(20);
  Label(&editor, QStringLiteral("Form Modify Select :"), {9, 9, 179, 25})->setFont(large);
  Label(&editor, QStringLiteral("Component Modify Select :"), {9, 73, 236, 25})->setFont(large);
  auto* status = Label(&editor, QString(), {0, 459, 330, 18});
  status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  BuildFontStyleGroup(editor);
  BuildPositionGroup(editor);
  Button(&editor, "Save", {10, 428, 79, 30});
  Button(&editor, "Load", {95, 428, 82, 30});
  Placed(new QComboBox(&editor), {9, 38, 312, 24})->setEditable(true);
  Placed(new QListWidget(&editor), {9, 105, 312, 176});
  Button(&editor, "Modify Form Close", {192, 9, 129, 24});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt_application(argc, argv);
  QApplication::setFont(FormFont(13));
  QWidget form1;
  BuildForm1(form1);
  QWidget editor;
  BuildEditor(editor);
  FirstFrameProbe probe([] { QCoreApplication::quit(); });
  probe.Watch(form1);
  form1.show();
  return QApplication::exec();
}
