// Graphic controls (labels, speed buttons) on the Qt backend: no widget of their own; the
// client widget of their parent paints them in child order over its own drawing, repaints only
// what a change touches, shows the cursor of the one under the pointer and sends the mouse to
// the model, which finds it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "EmbeddedForms.h"
#include "FontMapping.h"
#include "GraphicPeer.h"
#include "PaintedGraphic.h"
#include "QtBackend.h"
#include "WidgetPeer.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/SpeedButton.h"
#include "core/Resources.h"
#include "formlib/HandlerLog.h"
#include "runtime/ApplicationScope.h"

namespace formlib::qt {
namespace {

// A TColor keeps red in its lowest byte and blue in its highest, the reverse of QRgb: 0x0000FF
// here is what the pixel checks below expect as qRgb(255, 0, 0).
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Collects the regions a widget paints.
class PaintRecorder : public QObject {
 public:
  // Nothing removes the filter by hand: Qt drops a destroyed filter object from the widget, so a
  // recorder may be a local that dies before the widget.
  explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  // Regions of several paint events add up to one union. Returning false lets the event go on to
  // the widget, which still paints as usual.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

// Members initialise in declaration order, which matters here: the scope with its Qt backend must
// exist before the form is created with Application, and the form before the panel that takes it.
// The form is shown before a test adds children, so these reach a window already on screen.
class GraphicChildrenOnQtTest : public ::testing::Test {
 protected:
  GraphicChildrenOnQtTest() {
    form_.SetName("Form");
    form_.SetBounds(100, 200, 408, 332);
    form_.Show();
    panel_.SetName("Panel");
    panel_.SetBounds(10, 10, 300, 200);
    panel_.SetParent(&form_);
  }

  template <typename Control>
  Control& Add(const std::string& name, int left, int top, int width, int height) {
    // The form is passed to the constructor, while the panel becomes the parent below; it is the
    // panel's widget that paints the control.
    auto* control = new Control(&form_);
    control->SetName(name);
    // Auto-size goes off before the bounds are set, so that a label keeps the size given here
    // whatever its caption or font; the tests' pixel coordinates and repaint regions count on
    // that.
    if constexpr (std::is_same_v<Control, TLabel>) control->SetAutoSize(false);
    control->SetBounds(left, top, width, height);
    control->SetParent(&panel_);
    return *control;
  }

  QWidget& PanelWidget() const { return *WidgetPeer::Of(&panel_)->Widget(); }
  QRgb PanelPixel(int x, int y) const {
    // Setting the alpha byte makes the result comparable with qRgb(), which is opaque, so that
    // only the colour decides.
    return PanelWidget().grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0) | 0xFF000000;
  }

  ApplicationScope scope_{std::make_unique<QtBackend>(), "/opt/formtweak/bin/formtweak"};
  TForm& form_ = *new TForm(Application);
  TPanel& panel_ = *new TPanel(&form_);
};

TEST_F(GraphicChildrenOnQtTest, ALaterChildIsPaintedOverAnEarlierOneAndBothOverTheParent) {
  panel_.SetColor(0x00FF00);
  // Lower covers x 20 to 79 and y 20 to 49, Upper x 50 to 109 and y 30 to 59. So (55, 45) lies in
  // both, (25, 45) only in Lower and (100, 55) only in Upper. Upper wins the overlap because it
  // was added later.
  Add<TLabel>("Lower", 20, 20, 60, 30).SetColor(kRed);
  Add<TLabel>("Upper", 50, 30, 60, 30).SetColor(kBlue);
  Add<TLabel>("Clear", 150, 20, 60, 30);  // a system colour: transparent

  EXPECT_EQ(PanelPixel(25, 45), qRgb(255, 0, 0)) << "the lower label alone";
  EXPECT_EQ(PanelPixel(55, 45), qRgb(0, 0, 255)) << "where the upper label covers the lower";
  EXPECT_EQ(PanelPixel(100, 55), qRgb(0, 0, 255)) << "the upper label alone";
  EXPECT_EQ(PanelPixel(205, 45), qRgb(0, 255, 0)) << "a label without a colour shows its parent";
  EXPECT_EQ(PanelPixel(130, 150), qRgb(0, 255, 0)) << "the parent itself";
}

// A label keeps its laid-out caption from paint to paint: it draws it exactly as the style
// draws item text at its top left (tabs, returns and line feeds included, in any style), and
// after a change of its caption, its font or its font's colour it draws the new one.
TEST_F(GraphicChildrenOnQtTest, ALabelDrawsItsCaptionAsTheStyleDrawsItemText) {
  struct Case {
    const char* caption;
    int size;
    TFontStyles style;
    TColor colour;
  };
  const Case cases[] = {
      {"Label1", 8, 0, clWindowText},
      {"A tab\there, a return\rthere & && too", 9, fsBold, kRed},
      {"two\nlines\r\nand a third", 12, fsItalic | fsUnderline, kBlue},
      {"\xe3\x83\xa9\xe3\x83\x99\xe3\x83\xab\xef\xbc\x91 mixed", 9, fsStrikeOut, clWindowText},
      {"Wide enough to be cut off at the label's right edge, as before", 20,
       fsBold | fsItalic | fsUnderline | fsStrikeOut, kRed},
  };
  // One label serves all cases, so from the second on a layout kept from the case before would
  // show up as a wrong picture.
  TLabel& label = Add<TLabel>("Label", 8, 6, 180, 60);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.caption);
    // With an empty caption the label's picture is just its background; the expected text is drawn
    // on top of this copy.
    label.SetCaption("");
    QApplication::processEvents();
    QImage expected = PaintOf(label).image;
    label.SetCaption(each.caption);
    label.Font().SetSize(each.size);
    label.Font().SetStyle(each.style);
    label.Font().SetColor(each.colour);
    QApplication::processEvents();
    const PaintedGraphic painted = PaintOf(label);
    ASSERT_TRUE(painted.drawn);
    {
      // The block ends the painter before the image is compared.
      QPainter painter(&expected);
      painter.setFont(painted.drawn->font);
      QPalette palette;
      palette.setColor(QPalette::WindowText, painted.drawn->text_colour);
      QApplication::style()->drawItemText(&painter, expected.rect(),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight,
                                          palette, true, painted.drawn->text, QPalette::WindowText);
    }
    // The expected picture borrows its text and font from what the label drew, so it would agree
    // even with a wrong caption or size. These two checks compare them with the case itself.
    EXPECT_EQ(painted.drawn->text, QString::fromUtf8(each.caption));
    EXPECT_EQ(painted.drawn->font.pixelSize(), QtFontPixelSize(each.size));
    EXPECT_EQ(painted.image, expected);
  }
}

// The painter finds its children through an index of where they lie: a child far larger than
// the widget, and one that moves from one part of the widget to another, are still painted.
TEST_F(GraphicChildrenOnQtTest, AHugeChildAndAMovedOneArePaintedWhereTheyLieNow) {
  // It spans -50000 to 49999 both ways and so covers the whole panel. Being added first, it lies
  // under the moved label.
  Add<TLabel>("Huge", -50000, -50000, 100000, 100000).SetColor(kBlue);
  auto& moved = Add<TLabel>("Moved", 10, 10, 20, 20);
  moved.SetColor(kRed);
  EXPECT_EQ(PanelPixel(15, 15), qRgb(255, 0, 0));
  moved.SetBounds(250, 150, 20, 20);
  QApplication::processEvents();
  EXPECT_EQ(PanelPixel(15, 15), qRgb(0, 0, 255)) << "the huge label where the moved one was";
  EXPECT_EQ(PanelPixel(255, 155), qRgb(255, 0, 0));
  moved.SetVisible(false);
  EXPECT_EQ(PanelPixel(255, 155), qRgb(0, 0, 255));
}

TEST_F(GraphicChildrenOnQtTest, AChangeRepaintsOnlyTheControlsOldAndNewRectangles) {
  SetResourceLookup(&formtweak::FindEmbeddedFile);
  auto& label = Add<TLabel>("Label", 20, 20, 60, 20);
  label.SetCaption("Label");
  auto& arrow = Add<TSpeedButton>("Arrow", 100, 100, 40, 40);
  // Paints still pending from the setup are delivered now; otherwise the first recorder would
  // count them as part of the move.
  QApplication::processEvents();
  // The cases build on each other and must keep their order: the resize starts from where the move
  // left the label, and hiding it comes after its other changes. The move expects the union of
  // both rectangles; the resize from 60 to 90 expects just the new one, since it contains the old.
  const struct {
    const char* what;
    TControl& control;
    std::function<void(TControl&)> change;
    QRegion expected;
  } cases[] = {
      {"move", label, [](TControl& c) { c.SetBounds(30, 25, 60, 20); },
       QRegion(20, 20, 60, 20) + QRegion(30, 25, 60, 20)},
      {"resize", label, [](TControl& c) { c.SetWidth(90); }, QRegion(30, 25, 90, 20)},
      {"caption", label, [](TControl& c) { c.SetCaption("Other"); }, QRegion(30, 25, 90, 20)},
      {"font", label, [](TControl& c) { c.Font().SetSize(12); }, QRegion(30, 25, 90, 20)},
      {"hide", label, [](TControl& c) { c.SetVisible(false); }, QRegion(30, 25, 90, 20)},
      {"glyph", arrow, [](TControl& c) { static_cast<TSpeedButton&>(c).LoadGlyph("ArrowUp.bmp"); },
       QRegion(100, 100, 40, 40)},
  };
  for (const auto& each : cases) {
    // A fresh recorder for each case, so that regions from the case before do not count.
    PaintRecorder recorder(PanelWidget());
    each.change(each.control);
    QApplication::processEvents();
    EXPECT_EQ(recorder.painted, each.expected) << each.what;
  }
}

TEST_F(GraphicChildrenOnQtTest, TheParentShowsTheCursorOfTheGraphicChildUnderThePointer) {
  auto& sizing = Add<TLabel>("Sizing", 20, 20, 60, 20);
  sizing.SetCursor(crSizeWE);
  auto& plain = Add<TLabel>("Plain", 20, 60, 60, 20);
  panel_.SetCursor(crSizeNWSE);
  // BlankCursor stands for a widget with no cursor of its own set; no check expects it, so that
  // state fails them.
  const auto shown = [this] {
    return PanelWidget().testAttribute(Qt::WA_SetCursor) ? PanelWidget().cursor().shape()
                                                         : Qt::BlankCursor;
  };

  MovePointerOver(sizing);
  EXPECT_EQ(shown(), Qt::SizeHorCursor);
  MovePointerOver(plain);
  EXPECT_EQ(shown(), Qt::SizeFDiagCursor) << "a child without a cursor shows its parent's";
  // The pointer does not move between this call and the check, so the change itself has to update
  // the parent's cursor.
  plain.SetCursor(crSizeNS);
  EXPECT_EQ(shown(), Qt::SizeVerCursor) << "a change under the pointer shows at once";
  MovePointerTo(plain, QPoint(200, 150));
  EXPECT_EQ(shown(), Qt::SizeFDiagCursor);
}

TEST_F(GraphicChildrenOnQtTest, ASpeedButtonIsRaisedWhileThePointerIsOverIt) {
  auto& button = Add<TSpeedButton>("Button", 20, 20, 40, 40);
  // Each picture is taken while its state lasts: flat before the pointer arrives, raised while it
  // is there. The last check then shows that leaving restores the flat look exactly.
  const QImage flat = PaintOf(button).image;
  MovePointerOver(button);
  const QImage raised = PaintOf(button).image;
  MovePointerTo(button, QPoint(200, 150));
  EXPECT_NE(raised, flat);
  EXPECT_EQ(PaintOf(button).image, flat);
}

TEST_F(GraphicChildrenOnQtTest, APressOverOverlappingChildrenReachesTheTopmostInItsCoordinates) {
  auto& lower = Add<TLabel>("Lower", 20, 20, 60, 30);
  auto& upper = Add<TLabel>("Upper", 50, 30, 60, 30);
  auto& hidden = Add<TLabel>("Hidden", 60, 40, 60, 30);
  hidden.SetVisible(false);
  // One log listens to all four controls, so the comparison also fails on a line from a control
  // that should have stayed silent, or on lines in another order.
  HandlerLog log;
  for (TControl* control : {static_cast<TControl*>(&panel_), static_cast<TControl*>(&lower),
                            static_cast<TControl*>(&upper), static_cast<TControl*>(&hidden)}) {
    log.Listen(*control);
  }

  // (55, 35) lies in both visible labels; Upper starts at (50, 30), so it reports 5,5. (25, 25)
  // lies only in Lower, which starts at (20, 20) and reports 5,5 too. (200, 150) hits no label and
  // reaches the panel unchanged.
  QTest::mouseClick(&PanelWidget(), Qt::LeftButton, {}, QPoint(55, 35));
  QTest::mouseClick(&PanelWidget(), Qt::LeftButton, {}, QPoint(25, 25));
  QTest::mouseClick(&PanelWidget(), Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                "Upper down left 5,5 +left", "Upper up left 5,5", "Upper click",
                "Lower down left 5,5 +left", "Lower up left 5,5", "Lower click",
                "Panel down left 200,150 +left", "Panel up left 200,150", "Panel click"}));
}

}  // namespace
}  // namespace formlib::qt
