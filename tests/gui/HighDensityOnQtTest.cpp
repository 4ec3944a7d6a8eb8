// The program as a high-density screen shows it, checked in device pixels: the suite runs these
// tests once more with QT_SCALE_FACTOR at 1.5 and at 2 (tests/CMakeLists.txt), where every
// window must look as it does at 1, only sharper. Lines one logical pixel wide cover as many
// device pixels as the scale says, in their own colour with no half-tone beside them; the arrow
// glyphs are their bitmap enlarged without blending; the layout file holds the numbers that a
// start at scale 1 saves.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChartWidget.h"
#include "QtProgramFixture.h"
#include "ScopedLocale.h"
#include "controls/SpeedButton.h"
#include "program/Unit1.h"

using namespace formlib;

namespace {

// Set in the start at scale 1 that a scaled run makes of the layout test: the file that start
// copies its saved layout file to.
constexpr const char* kLayoutCopyVariable = "FORMTWEAK_TEST_LAYOUT_COPY";

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kGuideMagenta = 0xffff00ff;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A run of equal pixels along one row or column of a grabbed image, in device pixels.
struct PixelRun {
  int start;
  int length;
  QRgb colour;
};

// The runs of pixels unlike `background` from device pixel `from` to `to` (excluded) along the
// row `fixed`, or along the column `fixed` when `vertical`.
std::vector<PixelRun> RunsAcross(const QImage& image, int fixed, int from, int to, bool vertical,
                                 QRgb background) {
  std::vector<PixelRun> runs;
  for (int at = from; at < to; ++at) {
    const QRgb pixel = vertical ? image.pixel(fixed, at) : image.pixel(at, fixed);
    if (pixel == background) continue;
    if (!runs.empty() && runs.back().start + runs.back().length == at &&
        runs.back().colour == pixel) {
      ++runs.back().length;
    } else {
      runs.push_back({at, 1, pixel});
    }
  }
  return runs;
}

// The run of pixels of the colour at `point` that passes through it, along its row or column.
PixelRun RunThrough(const QImage& image, QPoint point, bool vertical) {
  const QPoint step = vertical ? QPoint(0, 1) : QPoint(1, 0);
  const QRgb colour = image.pixel(point);
  const auto same = [&](QPoint at) { return image.valid(at) && image.pixel(at) == colour; };
  QPoint first = point;
  while (same(first - step)) first -= step;
  QPoint last = point;
  while (same(last + step)) last += step;
  const int start = vertical ? first.y() : first.x();
  return {start, (vertical ? last.y() : last.x()) - start + 1, colour};
}

// A span of `logical` pixels at `scale` covers that many device pixels, rounded either way
// where the scale is fractional.
bool CoversLogicalPixels(int device, int logical, double scale) {
  const double exact = logical * scale;
  return device == int(std::floor(exact)) || device == int(std::ceil(exact));
}

// The device pixels that a rectangle of logical pixels covers.
QRect DeviceRect(const QRect& logical, double scale) {
  return QRect(
      QPoint(int(std::floor(logical.left() * scale)), int(std::floor(logical.top() * scale))),
      QPoint(int(std::ceil((logical.right() + 1) * scale)) - 1,
             int(std::ceil((logical.bottom() + 1) * scale)) - 1));
}

// The device pixel that holds the centre of logical pixel `logical`.
int DevicePixel(int logical, double scale) { return int((logical + 0.5) * scale); }

std::string Describe(const std::vector<PixelRun>& runs) {
  std::ostringstream text;
  for (const PixelRun& run : runs) {
    text << " [" << run.start << " +" << run.length << " #" << std::hex << (run.colour & 0xffffff)
         << std::dec << "]";
  }
  return text.str();
}

// Presses or lets go of Ctrl in the window of `widget`, as the window system reports it.
void SendControlKey(QWidget* widget, QEvent::Type type) {
  QKeyEvent event(type, Qt::Key_Control,
                  type == QEvent::KeyPress ? Qt::NoModifier : Qt::ControlModifier);
  QCoreApplication::sendEvent(widget->window()->windowHandle(), &event);
}

class HighDensityOnQtTest : public QtProgramFixture {
 protected:
  // The program with the editor open on Form1's components, at the scale of the environment.
  void StartWithTheEditorOpen() {
    StartProgram();
    ClickNative(Form1->Button2);
    TypeFormName("Form1");
    scale_ = NativeOf(Form1)->devicePixelRatioF();
    if (const char* wanted = std::getenv("QT_SCALE_FACTOR")) {
      ASSERT_DOUBLE_EQ(scale_, std::atof(wanted)) << "Qt did not take the scale factor";
    }
  }

  double scale_ = 1;
};

TEST_F(HighDensityOnQtTest, GrabHandlesAreFourLogicalPixelsAndAGuideOne) {
  StartWithTheEditorOpen();
  SelectComponent("Button1");
  QWidget* sheet = NativeOf(Form1->TabSheet1);
  const QImage image = sheet->grab().toImage();
  for (const TPanel* handle : Editor().GrabHandles) {
    const QPoint centre(DevicePixel(ModelBounds(*handle).center().x(), scale_),
                        DevicePixel(ModelBounds(*handle).center().y(), scale_));
    ASSERT_EQ(image.pixel(centre), kBlack) << handle->Name();
    EXPECT_TRUE(CoversLogicalPixels(RunThrough(image, centre, false).length, 4, scale_))
        << handle->Name();
    EXPECT_TRUE(CoversLogicalPixels(RunThrough(image, centre, true).length, 4, scale_))
        << handle->Name();
  }

  // Held by Ctrl, a drag snaps Button1's right edge to Memo1's left edge at 176, and the guide
  // shows there, above both.
  QWidget* button = NativeOf(Form1->Button1);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(button, QPoint(70, 49));
  SendControlKey(sheet, QEvent::KeyPress);
  ASSERT_EQ(ModelBounds(*Form1->Button1).right() + 1, 176);
  // The guide is drawn over the form, so the form's picture shows it where the sheet lies.
  QWidget* form = NativeOf(Form1);
  const QImage guided =
      form->grab(QRect(sheet->mapTo(form, QPoint(0, 0)), sheet->size())).toImage();
  const int row = DevicePixel(20, scale_);
  const QRgb background = guided.pixel(DevicePixel(150, scale_), row);
  const std::vector<PixelRun> runs = RunsAcross(guided, row, DevicePixel(160, scale_),
                                                DevicePixel(190, scale_), false, background);
  ASSERT_EQ(runs.size(), 1u) << Describe(runs);
  EXPECT_EQ(runs[0].colour, kGuideMagenta) << Describe(runs);
  EXPECT_TRUE(CoversLogicalPixels(runs[0].length, 1, scale_)) << Describe(runs);
  SendControlKey(sheet, QEvent::KeyRelease);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(70, 49));
  EXPECT_TRUE(boxes_.empty());
}

// Across the plot area, between its grid lines, one meets the axis and five grid lines, each
// one logical pixel of black or of the grid's grey.
TEST_F(HighDensityOnQtTest, TheChartsAxesAndGridAreCrispLines) {
  StartWithTheEditorOpen();
  auto* chart = qobject_cast<qt::ChartWidget*>(NativeOf(Form1->DBChart1));
  ASSERT_NE(chart, nullptr);
  const QImage image = chart->grab().toImage();
  const QRect plot = chart->PlotArea();
  const QPoint between(plot.left() + (plot.width() - 1) / 10,
                       plot.top() + (plot.height() - 1) / 10);
  const QRgb background =
      image.pixel(DevicePixel(between.x(), scale_), DevicePixel(between.y(), scale_));
  const QRgb grid = QColor(Qt::gray).rgb();
  const std::vector<PixelRun> row =
      RunsAcross(image, DevicePixel(between.y(), scale_), DevicePixel(plot.left() - 2, scale_),
                 DevicePixel(plot.right() + 2, scale_), false, background);
  const std::vector<PixelRun> column =
      RunsAcross(image, DevicePixel(between.x(), scale_), DevicePixel(plot.top() - 2, scale_),
                 DevicePixel(plot.bottom() + 2, scale_), true, background);
  // The row meets the left axis first, the column the bottom axis last.
  ASSERT_EQ(row.size(), 6u) << "a row:" << Describe(row);
  ASSERT_EQ(column.size(), 6u) << "a column:" << Describe(column);
  EXPECT_EQ(row.front().colour, kBlack) << Describe(row);
  EXPECT_EQ(column.back().colour, kBlack) << Describe(column);
  // Each axis on the device pixels of its own logical pixel, not half a pixel before them: as
  // many device pixels before it as logical pixels.
  EXPECT_TRUE(CoversLogicalPixels(row.front().start, plot.left(), scale_)) << Describe(row);
  EXPECT_TRUE(CoversLogicalPixels(column.back().start, plot.bottom(), scale_)) << Describe(column);
  for (const std::vector<PixelRun>* runs : {&row, &column}) {
    for (const PixelRun& run : *runs) {
      EXPECT_TRUE(run.colour == kBlack || run.colour == grid) << Describe(*runs);
      EXPECT_TRUE(CoversLogicalPixels(run.length, 1, scale_)) << Describe(*runs);
    }
  }
}

// An arrow button shows its glyph at the bitmap's own size, each bitmap pixel enlarged to the
// device pixels it covers: every pixel is the button's face or a colour of the bitmap (a glyph
// resized with blending adds colours between them), and the drawn part of the bitmap keeps its
// size in logical pixels.
TEST_F(HighDensityOnQtTest, TheArrowGlyphsAreTheirBitmapsAtTheirOwnSizeWithoutBlending) {
  StartWithTheEditorOpen();
  const QImage image = NativeOf(Editor().GBComponentPos)->grab().toImage();
  for (const TSpeedButton* arrow : {Editor().btnComponentUp, Editor().btnComponentLeft,
                                    Editor().btnComponentRight, Editor().btnComponentDown}) {
    const std::string& bytes = arrow->Glyph().Bytes();
    const QImage bitmap =
        QImage::fromData(QByteArray(bytes.data(), qsizetype(bytes.size())), "BMP");
    ASSERT_FALSE(bitmap.isNull()) << arrow->Name();
    // The bottom-left pixel's colour is drawn transparent.
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
    QSet<QRgb> colours;
    QRect drawn_part;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        if (bitmap.pixel(x, y) == transparent) continue;
        colours.insert(bitmap.pixel(x, y));
        drawn_part |= QRect(x, y, 1, 1);
      }
    }
    const QRect button = DeviceRect(ModelBounds(*arrow), scale_);
    // The glyph stands in the middle: the corner shows the face.
    const QRgb face = image.pixel(button.topLeft());
    QSet<QRgb> blended;
    QRect shown;
    for (int y = button.top(); y <= button.bottom(); ++y) {
      for (int x = button.left(); x <= button.right(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel == face) continue;
        if (!colours.contains(pixel)) blended.insert(pixel);
        shown |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_TRUE(blended.isEmpty()) << arrow->Name() << ": " << blended.size() << " blended colours";
    EXPECT_TRUE(CoversLogicalPixels(shown.width(), drawn_part.width(), scale_))
        << arrow->Name() << ": " << shown.width() << " device pixels wide";
    EXPECT_TRUE(CoversLogicalPixels(shown.height(), drawn_part.height(), scale_))
        << arrow->Name() << ": " << shown.height() << " device pixels high";
  }
}

// The layout file saved at this scale, in either language, against the one that the same start
// saves at scale 1.
class HighDensityLayoutOnQtTest : public HighDensityOnQtTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(HighDensityLayoutOnQtTest, TheLayoutFileHoldsTheNumbersOfScaleOne) {
  const ScopedLocale locale(GetParam());
  std::filesystem::create_directories(directory_);
  std::ofstream(directory_ / "LanguageJ.ini", std::ios::binary)
      << "[Form1]\r\nLabel1.Caption=ラベル1\r\nLabel9.Caption=ラベル9\r\nButton1.Caption="
         "ボタン1\r\n";
  StartWithTheEditorOpen();
  ClickNative(Editor().btnSave);
  const std::string saved = ReadFile(directory_ / "ComStyle.cs");
  ASSERT_NE(saved.find("Label9="), std::string::npos) << saved;
  EXPECT_TRUE(boxes_.empty());
  if (const char* copy = std::getenv(kLayoutCopyVariable)) {
    std::ofstream(copy, std::ios::binary) << saved;
    return;
  }
  if (scale_ == 1) return;

  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path copy = directory_ / "saved-at-scale-1.cs";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_SCALE_FACTOR", "1");
  environment.insert(kLayoutCopyVariable, QString::fromStdString(copy.string()));
  QProcess scale_one;
  scale_one.setProcessEnvironment(environment);
  scale_one.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
  ASSERT_TRUE(scale_one.waitForFinished(30000));
  ASSERT_EQ(scale_one.exitCode(), 0) << scale_one.readAll().toStdString();
  EXPECT_EQ(saved, ReadFile(copy));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HighDensityLayoutOnQtTest,
                         ::testing::Values("C", "ja_JP.UTF-8"), [](const auto& info) {
                           return std::string(info.param) == "C" ? "English" : "Japanese";
                         });

}  // namespace
