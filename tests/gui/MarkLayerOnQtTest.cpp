// A form's mark layer on the Qt backend: its marks painted over the controls by one overlay that
// takes no input and that assistive technology does not see, a change repainting only around the
// marks that changed, and a tag that does not fit inside the form shown in a window of its own,
// on the screen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QtBackend.h"
#include "QtMarkLayerPeer.h"
#include "WidgetPeer.h"
#include "controls/Button.h"
#include "controls/Form.h"
#include "controls/MarkLayer.h"
#include "controls/Panel.h"
#include "formlib/HandlerLog.h"
#include "runtime/ApplicationScope.h"

namespace formlib::qt {
namespace {

// The fixture puts a green panel at the origin of a form's client area and a MarkLayer over the
// form. Tests hand lists of marks to SetMarks under a number and read the outcome back as pixels
// grabbed from the client widget, as the state of the overlay and tag windows reached through the
// peer, or as recorded paint regions. The form has no native widget until Show(), so Client() and
// the pixel helpers are usable only after it.
constexpr TColor kRed = 0x0000FF;
// TColor keeps red in the low byte and blue in the high one, the reverse of QRgb, so this is
// expected on screen as qRgb(0, 0, 255).
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kYellow = 0x00FFFF;
constexpr QRgb kPanelGreen = qRgb(0, 255, 0);

// Collects the regions a widget paints.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  // Returning false lets the watched widget still handle the event. Regions are united, so a
  // change painted in several events compares like one painted at once.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

class MarkLayerOnQtTest : public ::testing::Test {
 protected:
  MarkLayerOnQtTest() {
    form_.SetName("Form");
    form_.SetBounds(100, 200, 408, 332);
    panel_.SetName("Panel");
    panel_.SetColor(0x00FF00);
    panel_.SetBounds(0, 0, 400, 300);
    panel_.SetParent(&form_);
  }

  QWidget& Client() const { return *WidgetPeer::Of(&form_)->ClientWidget(); }
  QtMarkLayerPeer& Peer() const { return *static_cast<QtMarkLayerPeer*>(layer_->Peer()); }
  QImage Grabbed() const { return Client().grab().toImage(); }
  // Forcing the alpha byte makes the value comparable with qRgb(), which is opaque. Each call
  // grabs the whole client again, and x and y count device pixels.
  QRgb Pixel(int x, int y) const { return Grabbed().pixel(x, y) | 0xFF000000; }

  // Declaration order matters: the scope is set up before the form and the layer, and the layer is
  // destroyed before the scope.
  ApplicationScope scope_{std::make_unique<QtBackend>(), "/opt/formtweak/bin/formtweak"};
  TForm& form_ = *new TForm(Application);
  TPanel& panel_ = *new TPanel(&form_);
  std::unique_ptr<MarkLayer> layer_ = std::make_unique<MarkLayer>(form_);
};

TEST_F(MarkLayerOnQtTest, EachKindOfMarkIsPaintedAtItsPixelsOverTheControls) {
  form_.Show();
  layer_->SetMarks(1, {{Mark::Kind::Fill, {30, 30, 10, 2}, kRed, ""},
                       {Mark::Kind::Hollow, {60, 40, 4, 4}, kBlue, ""},
                       {Mark::Kind::Tag, {100, 50, 60, 20}, kYellow, "Tag"}});
  // A mark's rectangle is left, top, width and height, so the fill {30, 30, 10, 2} covers columns
  // 30 to 39 and rows 30 to 31. The 4 by 4 hollow square has a border one pixel thick around a
  // white 2 by 2 centre.
  const struct {
    const char* what;
    QPoint point;
    QRgb expected;
  } pixels[] = {
      {"the fill's first pixel", {30, 30}, qRgb(255, 0, 0)},
      {"the fill's last pixel", {39, 31}, qRgb(255, 0, 0)},
      {"below the fill", {30, 32}, kPanelGreen},
      {"the hollow square's border", {60, 40}, qRgb(0, 0, 255)},
      {"the hollow square's far corner", {63, 43}, qRgb(0, 0, 255)},
      {"inside the hollow square", {61, 41}, qRgb(255, 255, 255)},
      {"inside the hollow square", {62, 42}, qRgb(255, 255, 255)},
      {"beyond the hollow square", {64, 44}, kPanelGreen},
      {"the tag's box", {100, 50}, qRgb(255, 255, 0)},
      {"the tag's far corner", {159, 69}, qRgb(255, 255, 0)},
      {"beyond the tag", {160, 70}, kPanelGreen},
  };
  const QImage image = Grabbed();
  for (const auto& pixel : pixels) {
    EXPECT_EQ(image.pixel(pixel.point) | 0xFF000000, pixel.expected) << pixel.what;
  }
  // Antialiased, a glyph's darkest pixels may miss pure black by a step.
  int black = 0;
  for (int y = 50; y < 70; ++y) {
    for (int x = 100; x < 160; ++x) {
      const QRgb pixel = image.pixel(x, y);
      black += qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
    }
  }
  EXPECT_GT(black, 5) << "the tag's text is drawn in black";

  layer_->ClearMarks(1);
  EXPECT_TRUE(Peer().Overlay()->isHidden());
  EXPECT_EQ(Pixel(30, 30), kPanelGreen);
  EXPECT_EQ(Pixel(100, 50), kPanelGreen);
}

TEST_F(MarkLayerOnQtTest, TheMouseReachesTheControlUnderAMark) {
  auto& button = *new TButton(&form_);
  button.SetName("Button1");
  button.SetBounds(40, 40, 80, 30);
  button.SetParent(&panel_);
  HandlerLog log;
  log.Listen(button);
  form_.Show();
  // The fill covers the button completely, so no point of the button is reachable except through
  // the mark.
  layer_->SetMarks(1, {{Mark::Kind::Fill, {0, 0, 400, 300}, kRed, ""}});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Client()));
  QWidget* button_widget = WidgetPeer::Of(&button)->Widget();
  const QPoint inside(50, 50);
  EXPECT_EQ(QApplication::widgetAt(Client().mapToGlobal(inside)), button_widget);
  EXPECT_EQ(Client().childAt(inside), button_widget);
  // The click goes to the window, not to the button's widget, so that Qt has to find the receiver
  // itself. The log shows 10,10 because the button starts at (40, 40).
  QTest::mouseClick(Client().windowHandle(), Qt::LeftButton, {}, inside);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"Button1 move 10,10", "Button1 down left 10,10 +left",
                                      "Button1 up left 10,10", "Button1 click"}));
}

TEST_F(MarkLayerOnQtTest, AssistiveTechnologySeesTheControlsAlone) {
  form_.Show();
  layer_->SetMarks(1, {{Mark::Kind::Fill, {0, 0, 400, 300}, kRed, ""}});
  // With a hidden overlay the child count below would prove nothing.
  ASSERT_FALSE(Peer().Overlay()->isHidden());
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Client());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->childCount(), 1);
  EXPECT_EQ(window->child(0),
            QAccessible::queryAccessibleInterface(WidgetPeer::Of(&panel_)->Widget()));
}

TEST_F(MarkLayerOnQtTest, AChangeRepaintsOnlyAroundTheMarksThatChanged) {
  form_.Show();
  // This mark is the same in every case, so its surroundings must stay out of the expected
  // regions.
  const Mark far{Mark::Kind::Hollow, {300, 200, 4, 4}, kBlue, ""};
  layer_->SetMarks(1, {{Mark::Kind::Hollow, {40, 40, 4, 4}, kBlue, ""},
                       far,
                       {Mark::Kind::Fill, {0, 100, 400, 1}, kRed, ""}});
  // Paints still pending from the first marks are flushed here, or the first recorder would count
  // them.
  QApplication::processEvents();
  // Each case is compared with the marks the previous one left, so their order matters. Small
  // marks are rounded out to 32-pixel tiles: moving from x 41 to 62 touches columns 41 to 65,
  // hence tiles 32 to 95. The long line is not rounded: rows 100 and 101 give a region two pixels
  // high.
  const struct {
    const char* what;
    std::vector<Mark> marks;
    QRegion expected;
  } cases[] = {
      {"a small mark moved: the tile it lies in",
       {{Mark::Kind::Hollow, {41, 40, 4, 4}, kBlue, ""},
        far,
        {Mark::Kind::Fill, {0, 100, 400, 1}, kRed, ""}},
       QRegion(32, 32, 32, 32)},
      {"a long line moved: its two rectangles",
       {{Mark::Kind::Hollow, {41, 40, 4, 4}, kBlue, ""},
        far,
        {Mark::Kind::Fill, {0, 101, 400, 1}, kRed, ""}},
       QRegion(0, 100, 400, 2)},
      {"a small mark across tiles: the run of tiles it touches",
       {{Mark::Kind::Hollow, {62, 40, 4, 4}, kBlue, ""},
        far,
        {Mark::Kind::Fill, {0, 101, 400, 1}, kRed, ""}},
       QRegion(32, 32, 64, 32)},
  };
  for (const auto& change : cases) {
    PaintRecorder recorder(*Peer().Overlay());
    layer_->SetMarks(1, change.marks);
    // Repaints are queued, so they reach the recorder only once events are processed.
    QApplication::processEvents();
    EXPECT_EQ(recorder.painted, change.expected) << change.what;
  }
}

TEST_F(MarkLayerOnQtTest, MarksSetBeforeTheFormHasAWindowShowWithIt) {
  layer_->SetMarks(1, {{Mark::Kind::Fill, {30, 30, 10, 2}, kRed, ""}});
  EXPECT_EQ(WidgetPeer::Of(&form_), nullptr);
  form_.Show();
  EXPECT_EQ(Pixel(30, 30), qRgb(255, 0, 0));
}

TEST_F(MarkLayerOnQtTest, AControlAddedLaterLiesBelowTheMarks) {
  form_.Show();
  layer_->SetMarks(1, {{Mark::Kind::Fill, {30, 30, 10, 2}, kRed, ""}});
  auto& later = *new TPanel(&form_);
  later.SetColor(kBlue);
  later.SetBounds(20, 20, 100, 100);
  later.SetParent(&form_);
  QApplication::processEvents();
  EXPECT_EQ(Pixel(30, 30), qRgb(255, 0, 0));
  // Row 32 is just below the fill, so blue here proves that the new panel is really painted under
  // the mark.
  EXPECT_EQ(Pixel(30, 32), qRgb(0, 0, 255));
}

TEST_F(MarkLayerOnQtTest, ATagWiderThanTheFormShowsInAWindowOfItsOwnOnTheScreen) {
  form_.Show();
  // From x 300 a width of 600 ends at 900, far beyond the 400 pixels of the panel.
  const Mark wide{Mark::Kind::Tag, {300, 10, 600, 20}, kYellow, "A tag wider than the form"};
  layer_->SetMarks(2, {wide});
  EXPECT_EQ(Pixel(310, 15), kPanelGreen) << "not drawn over the form";

  const std::vector<MarkTagWindow*> windows = Peer().TagWindows();
  ASSERT_EQ(windows.size(), 1u);
  MarkTagWindow& window = *windows[0];
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowFlags() & (Qt::ToolTip | Qt::FramelessWindowHint),
            Qt::ToolTip | Qt::FramelessWindowHint);
  EXPECT_TRUE(window.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
  const QRect available = Client().screen()->availableGeometry();
  const QPoint natural = Client().mapToGlobal(QPoint(300, 10));
  ASSERT_GT(natural.x() + 600, available.right() + 1) << "the tag's own place runs off the screen";
  // The window keeps its height on the screen and moves left until it fits. QRect::right() is the
  // last column inside, hence the + 1: with 800 columns available from 0, the left edge lands at
  // 200.
  EXPECT_EQ(window.geometry(), QRect(available.right() + 1 - 600, natural.y(), 600, 20));
  EXPECT_EQ(window.grab().toImage().pixel(0, 0) | 0xFF000000, qRgb(255, 255, 0));

  form_.Hide();
  EXPECT_FALSE(window.isVisible()) << "hidden with the form";
  form_.Show();
  EXPECT_TRUE(window.isVisible());
  // This tag ends at x 360, inside the form. The old window must be hidden but not yet destroyed,
  // since the next line still reads it.
  layer_->SetMarks(2, {{Mark::Kind::Tag, {300, 10, 60, 20}, kYellow, "Fits"}});
  EXPECT_FALSE(window.isVisible()) << "a tag that fits is drawn over the form";
  EXPECT_EQ(Pixel(310, 15), qRgb(255, 255, 0));
}

TEST_F(MarkLayerOnQtTest, AFormFreedFirstTakesItsMarksAndTheLayerGoesOnQuietly) {
  form_.Show();
  layer_->SetMarks(2, {{Mark::Kind::Tag, {300, 10, 600, 20}, kYellow, "Wide"}});
  // QPointer turns null when the window is destroyed, which lets the checks below run on either
  // side of the deletion.
  const QPointer<MarkTagWindow> window = Peer().TagWindows().at(0);
  // From here the fixture's form_ reference dangles, so neither it nor Client() may be used again
  // in this test.
  delete &form_;
  EXPECT_EQ(layer_->Form(), nullptr);
  EXPECT_TRUE(!window || !window->isVisible());
  layer_->SetMarks(2, {{Mark::Kind::Tag, {300, 40, 600, 20}, kYellow, "Wider"}});
  // Deferred deletions are delivered explicitly, as no event loop runs here to do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "deleted with the form's window";
  // Destroying the layer inside the test covers its teardown without a form.
  layer_.reset();
}

TEST_F(MarkLayerOnQtTest, AOnePixelGuideIsOneLogicalPixelHighOnAHighDensityScreen) {
  form_.Show();
  layer_->SetMarks(1, {{Mark::Kind::Fill, {0, 50, 400, 1}, kRed, ""}});
  const QImage image = Grabbed();
  const double scale = image.devicePixelRatio();
  // Only device rows wholly inside the guide are checked. At a scale of 1.5 it spans 75 to 76.5,
  // so row 75 must be red and the half-covered row 76 is left out.
  for (int row = static_cast<int>(std::ceil(50 * scale)); row < std::floor(51 * scale); ++row) {
    EXPECT_EQ(image.pixel(10, row) | 0xFF000000, qRgb(255, 0, 0)) << "device row " << row;
  }
  // These are the nearest rows wholly outside: 74 and 77 at a scale of 1.5.
  for (int row :
       {static_cast<int>(std::floor(50 * scale)) - 1, static_cast<int>(std::ceil(51 * scale))}) {
    EXPECT_EQ(image.pixel(10, row) | 0xFF000000, kPanelGreen) << "device row " << row;
  }
}

}  // namespace
}  // namespace formlib::qt
