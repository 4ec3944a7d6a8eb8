// The Qt backend on Qt's offscreen platform: native widgets placed where the model says, kept up
// to date by its setters, and real widget input reaching the model's handlers.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChartWidget.h"
#include "EmbeddedForms.h"
#include "FontMapping.h"
#include "GraphicPeer.h"
#include "PaintedGraphic.h"
#include "QtBackend.h"
#include "TabFrame.h"
#include "WidgetPeer.h"
#include "controls/Button.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/Memo.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/RadioButton.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "controls/TabSheet.h"
#include "controls/Timer.h"
#include "core/Dialogs.h"
#include "core/Resources.h"
#include "core/Screen.h"
#include "formlib/HandlerLog.h"
#include "rtl/Exception.h"
#include "runtime/ApplicationScope.h"
#include "runtime/Input.h"

namespace formlib::qt {
namespace {

// Receives OnChange and handlers that do more than log.
class Receiver : public TObject {
 public:
  // Handlers are bound to a receiver object, so a test reads these counts after sending input. The
  // sender is ignored, since a test that counts changes binds a single control or timer.
  void Changed(TObject*) { ++changes; }
  // The exception starts inside a handler that native input has set off, so it has to be caught
  // before it unwinds into Qt's event code. The test that uses it expects an error box with this
  // text.
  void Throw(TObject*) { throw Exception("Handler failed"); }
  // Deletes the control, timer or menu whose event is still running. The sender must therefore
  // have been made with new, and the code that raised the event must not touch it once this
  // handler returns.
  void FreeSender(TObject* sender) { delete sender; }
  void Closing(TObject*, TCloseAction&) { ++closes; }

  int changes = 0;
  int closes = 0;
};

// Counts the warnings Qt prints while it is alive.
class QtWarningCounter {
 public:
  // The constructor swaps in its own message handler and the destructor puts the earlier one back,
  // so the count covers just the scope of the object. Tests create it after their set-up, so that
  // warnings from building the form are left out. While it lives, messages are counted and not
  // passed on.
  QtWarningCounter() : previous_(qInstallMessageHandler(&Count)) { count_ = 0; }
  ~QtWarningCounter() { qInstallMessageHandler(previous_); }
  int Warnings() const { return count_; }

 private:
  static void Count(QtMsgType type, const QMessageLogContext&, const QString&) {
    // Warnings, critical and fatal messages count, while debug and info output does not fail a
    // test.
    if (type != QtDebugMsg && type != QtInfoMsg) ++count_;
  }
  // The count is static because Qt takes a plain function pointer as its message handler, which
  // carries no object. Two counters alive together would share it, and the second would reset it
  // to zero.
  static inline int count_ = 0;
  QtMessageHandler previous_;
};

// Each test gets a fresh application scope with a Qt backend in it, and the widgets behind the
// model's controls are then examined directly. Input is sent to the native widget and its effect
// read from the model, or the other way round.
class QtBackendTest : public ::testing::Test {
 protected:
  QtBackendTest() {
    // Collecting the boxes keeps a message from opening a real modal window, whose own event loop
    // would hold up the test until somebody closed it. The text is copied, as a string_view may
    // not outlive the call.
    backend_.SetModalBoxHandler([this](BoxKind kind, std::string_view text) {
      boxes_.emplace_back(kind, std::string(text));
    });
  }

  // A form owned by the application at (left, top), client area 400 x 300, shown.
  TForm& ShownForm(int left = 100, int top = 200) {
    // The application owns the form, so a test need not delete it. The outer size of 408 x 332 is
    // the client area plus 8 for the frame's width and 32 for the frame and title: 400 x 300 is
    // what the widget measures.
    auto* form = new TForm(Application);
    form->SetName("Form");
    form->SetBounds(left, top, 408, 332);
    form->Show();
    return *form;
  }

  // A control owned by the form of `parent`, as a form description would create it.
  template <typename Control>
  Control& Add(TWinControl& parent, std::string name, int left, int top, int width, int height) {
    // Climbs to the outermost parent, which becomes the owner however deep the control is nested.
    // A button on a sheet of a page control is thus owned by the form and placed in the sheet, and
    // deleting the form deletes it as well.
    TWinControl* form = &parent;
    while (form->Parent()) form = form->Parent();
    auto* control = new Control(form);
    control->SetName(std::move(name));
    control->SetBounds(left, top, width, height);
    control->SetParent(&parent);
    return *control;
  }

  static QWidget* WidgetOf(const TControl& control) {
    // A control such as a label is painted without a widget of its own. For a control with no peer
    // this gives null, and the tests examine those through PaintOf instead.
    const WidgetPeer* peer = WidgetPeer::Of(&control);
    return peer ? peer->Widget() : nullptr;
  }
  template <typename Widget>
  static Widget* NativeOf(const TControl& control) {
    // qobject_cast passes null through, so a null result means either that the control has no
    // widget or that its widget is of another class.
    return qobject_cast<Widget*>(WidgetOf(control));
  }

  // The scope must be declared before backend_, because members are initialised in order of
  // declaration and the reference is taken from it. The path given here is also where the boxes
  // get their title from.
  ApplicationScope scope_{std::make_unique<QtBackend>(), "/opt/formtweak/bin/formtweak"};
  // The cast holds because the scope was given a QtBackend on the line above.
  QtBackend& backend_ = static_cast<QtBackend&>(scope_.GetBackend());
  std::vector<std::pair<BoxKind, std::string>> boxes_;
  HandlerLog log_;
  Receiver receiver_;
};

TEST_F(QtBackendTest, WidgetsSitAtTheModelsClientCoordinates) {
  TForm& form = ShownForm(100, 200);
  auto& panel = Add<TPanel>(form, "Panel", 10, 20, 200, 150);
  auto& button = Add<TButton>(panel, "Button", 5, 6, 75, 25);
  auto& pages = Add<TPageControl>(form, "Pages", 220, 10, 170, 200);
  // Sheets are added with empty bounds, since the page control lays them out. What the test checks
  // is the position of a button inside the sheet.
  auto& sheet = Add<TTabSheet>(pages, "Sheet", 0, 0, 0, 0);
  auto& sheet_button = Add<TButton>(sheet, "SheetButton", 8, 9, 60, 22);

  QWidget* form_widget = WidgetOf(form);
  ASSERT_NE(form_widget, nullptr);
  EXPECT_TRUE(form_widget->isWindow());
  EXPECT_TRUE(form_widget->isVisible());
  // QWidget::pos includes the window frame and size does not, so the model's outer position and
  // its client size are the pair to compare.
  EXPECT_EQ(form_widget->pos(), QPoint(100, 200));
  EXPECT_EQ(form_widget->size(), QSize(400, 300));
  EXPECT_EQ(WidgetOf(panel)->parentWidget(), form_widget);
  EXPECT_EQ(WidgetOf(panel)->geometry(), QRect(10, 20, 200, 150));
  EXPECT_EQ(WidgetOf(button)->parentWidget(), WidgetOf(panel));
  EXPECT_EQ(WidgetOf(button)->geometry(), QRect(5, 6, 75, 25));
  EXPECT_EQ(WidgetOf(sheet_button)->parentWidget(), WidgetOf(sheet));
  EXPECT_EQ(WidgetOf(sheet_button)->geometry(), QRect(8, 9, 60, 22));
  EXPECT_TRUE(WidgetOf(sheet_button)->isVisible());

  // Screen positions through the peers agree with the parents' client coordinates.
  EXPECT_EQ(button.ClientToScreen({0, 0}), panel.ClientToScreen({5, 6}));
  EXPECT_EQ(panel.ClientToScreen({0, 0}), form.ClientToScreen({10, 20}));
  EXPECT_EQ(sheet_button.ClientToScreen({0, 0}), sheet.ClientToScreen({8, 9}));
  // The model's answer is compared with Qt's own mapping and not with fixed numbers, so the check
  // holds whatever frame the platform puts round the window.
  const QPoint native = WidgetOf(button)->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(button.ClientOrigin(), (TPoint{native.x(), native.y()}));
}

TEST_F(QtBackendTest, ChildrenOfAGroupBoxCountFromItsTopLeftCorner) {
  TForm& form = ShownForm();
  auto& group = Add<TGroupBox>(form, "Group", 10, 10, 200, 120);
  group.SetCaption("Style");
  auto& radio = Add<TRadioButton>(group, "Radio", 12, 30, 90, 20);

  EXPECT_EQ(NativeOf<QGroupBox>(group)->title(), "Style");
  // The radio button's native position equals its model position, with no shift for the caption:
  // (12, 30) is counted from the corner of the box and not from the area inside its frame.
  EXPECT_EQ(WidgetOf(radio)->geometry(), QRect(12, 30, 90, 20));
  EXPECT_EQ(radio.ClientToScreen({0, 0}), group.ClientToScreen({12, 30}));
}

TEST_F(QtBackendTest, AGroupBoxFrameRunsThroughItsCaptionAboveItsTopChild) {
  TForm& form = ShownForm();
  auto& group = Add<TGroupBox>(form, "Group", 10, 10, 176, 120);
  group.SetCaption("Font Style Select");
  auto& radio = Add<TRadioButton>(group, "Radio", 8, 16, 70, 17);
  QWidget* box = WidgetOf(group);
  QImage image(box->size(), QImage::Format_RGB32);
  // Passing DrawWindowBackground alone leaves out DrawChildren, which render would otherwise
  // include. The radio button is then absent from the image and cannot be taken for the frame
  // line.
  box->render(&image, {}, {}, QWidget::DrawWindowBackground);
  // Above the frame, the box's background: the first row in which a column right of the caption
  // changes colour is the frame line.
  const int column = box->width() - 20;
  const QColor background = image.pixelColor(column, 0);
  // Without a frame the loop runs to the image's height of 120, and the upper limits below fail.
  int line = 0;
  while (line < image.height() && image.pixelColor(column, line) == background) ++line;
  const int caption_height = QFontMetrics(box->font()).height();
  EXPECT_GT(line, 0);
  // The line has to run through the upper half of the caption's height, give or take a pixel. With
  // a caption 17 pixels high, it may lie no lower than row 17 / 2 + 1 = 9.
  EXPECT_LE(line, caption_height / 2 + 1);
  EXPECT_LT(line, radio.Top());
  // At the caption's left end, before its text, the caption's background hides the line.
  EXPECT_EQ(image.pixelColor(7, line), background);
}

// A group box lower than half its caption has no room for its frame: it draws none, and Qt has
// nothing to warn of.
TEST_F(QtBackendTest, AGroupBoxTooLowForItsFramePaintsWithoutWarnings) {
  TForm& form = ShownForm();
  auto& group = Add<TGroupBox>(form, "Group", 10, 10, 100, 50);
  group.SetCaption("Group");
  const QtWarningCounter warnings;
  for (const int height : {4, 1}) {
    group.SetHeight(height);
    // grab paints at once, without waiting for the event loop, so a warning from this size is
    // counted before the next size is set.
    WidgetOf(form)->grab();
  }
  group.SetHeight(50);
  // Now the caption grows instead of the box shrinking, which reaches the same lack of room from
  // the other side.
  group.Font().SetSize(200);
  WidgetOf(form)->grab();
  EXPECT_EQ(warnings.Warnings(), 0);
}

TEST_F(QtBackendTest, EachKindOfControlShowsItsContents) {
  TForm& form = ShownForm();
  auto& memo = Add<TMemo>(form, "Memo", 10, 10, 100, 80);
  memo.SetLines({"Memo1", "second line"});
  auto& status_bar = Add<TStatusBar>(form, "Status", 0, 280, 400, 18);
  status_bar.SetSimpleText("Left 41");
  auto& chart = Add<TDBChart>(form, "Chart", 120, 10, 250, 200);
  chart.Title().SetLines({"Sales", "2024"});
  chart.AddSeries("North");
  chart.AddSeries("South");
  chart.Legend().Font().SetSize(12);
  auto& panel = Add<TPanel>(form, "Panel", 10, 100, 100, 40);
  panel.SetCaption("Panel1");

  // The lines of the model are joined by a newline, with none after the last.
  EXPECT_EQ(NativeOf<QPlainTextEdit>(memo)->toPlainText(), "Memo1\nsecond line");
  EXPECT_EQ(NativeOf<QLabel>(status_bar)->text(), "Left 41");
  EXPECT_EQ(NativeOf<QLabel>(panel)->text(), "Panel1");
  EXPECT_EQ(NativeOf<QLabel>(panel)->alignment(), Qt::AlignCenter);
  const ChartPicture& shown = NativeOf<ChartWidget>(chart)->Picture();
  EXPECT_EQ(shown.title_lines, QStringList({"Sales", "2024"}));
  EXPECT_EQ(shown.series_titles, QStringList({"North", "South"}));
  // Points become pixels at five to three: 12 x 5 / 3 = 20. The same ratio gives the 13 pixels for
  // 8 points and 17 for 10 in the font size test.
  EXPECT_EQ(shown.legend_font.pixelSize(), 20);
  EXPECT_EQ(shown.wall, QColor(Qt::white));
}

TEST_F(QtBackendTest, AChartWithoutDataShowsItsPlotAreaWithAxesAndAGrid) {
  TForm& form = ShownForm();
  auto& chart = Add<TDBChart>(form, "Chart", 10, 10, 300, 200);
  chart.Title().SetLines({"TDBChart"});
  // A clear brush leaves the picture without any wall colour, which is not the same as a wall in
  // the chart's own colour. A chart whose brush is untouched has a white wall.
  chart.BackWall().Brush().SetStyle(bsClear);
  const ChartWidget* shown = NativeOf<ChartWidget>(chart);
  EXPECT_EQ(shown->Picture().title_lines, QStringList{"TDBChart"});
  EXPECT_FALSE(shown->Picture().wall);
  EXPECT_TRUE(shown->Picture().series_titles.isEmpty());

  const QRect plot = shown->PlotArea();
  // The plot area takes the larger part of the chart.
  EXPECT_GT(plot.width(), 300 / 2);
  EXPECT_GT(plot.height(), 200 * 2 / 5);

  // The clear back wall shows the chart's colour, with the grid drawn over it: crossing the
  // plot area's middle row and column meets the grid lines at 2, 4, 6 and 8 between the axes.
  const QImage image = WidgetOf(chart)->grab().toImage();
  // This pixel near the corner stands for the chart's own colour, and whatever differs from it
  // further down counts as painted.
  const QColor face = image.pixelColor(2, 2);
  // The plot's centre lies at 5 on axes with grid lines at 2, 4, 6 and 8. A twentieth of the plot
  // is half a unit, so the point sits half a unit off the centre in both directions, still between
  // the lines at 4 and 6.
  const QPoint inside = plot.center() + QPoint(plot.width() / 20, plot.height() / 20);
  EXPECT_EQ(image.pixelColor(inside), face);
  int grid_columns = 0;
  for (int x = plot.left() + 1; x < plot.right(); ++x) {
    // The comparison adds 1 for each pixel that is not background. The middle row runs between two
    // horizontal grid lines, so what it meets are the vertical ones. At least four is asked for,
    // not exactly four, because a line may cover more than one pixel. The two edge columns are
    // left out because the axes are there.
    grid_columns += image.pixelColor(x, plot.center().y()) != face;
  }
  EXPECT_GE(grid_columns, 4) << "the vertical grid lines cross the plot area's middle row";
  int grid_rows = 0;
  for (int y = plot.top() + 1; y < plot.bottom(); ++y) {
    grid_rows += image.pixelColor(plot.center().x(), y) != face;
  }
  EXPECT_GE(grid_rows, 4) << "the horizontal grid lines cross the plot area's middle column";
  // Tick labels stand left of the plot area and below it.
  const auto painted_in = [&image, &face](const QRect& area) {
    // Reports whether a single pixel of the area differs from the chart's colour. QRect's bottom
    // and right are inclusive, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (image.pixelColor(x, y) != face) return true;
      }
    }
    return false;
  };
  // Both strips keep about six pixels away from the plot area, so that the axis itself cannot pass
  // for a label. The left one starts at column 0 and is plot.left() - 6 wide; the lower one is 12
  // rows high.
  EXPECT_TRUE(painted_in(QRect(0, plot.top(), plot.left() - 6, plot.height())));
  EXPECT_TRUE(painted_in(QRect(plot.left(), plot.bottom() + 6, plot.width(), 12)));
}

// A legend appears with the first series, in the legend's font, beside the plot area.
TEST_F(QtBackendTest, AChartShowsALegendOnlyWithSeries) {
  TForm& form = ShownForm();
  auto& chart = Add<TDBChart>(form, "Chart", 10, 10, 300, 200);
  const ChartWidget* shown = NativeOf<ChartWidget>(chart);
  const QImage empty = WidgetOf(chart)->grab().toImage();
  // The plot area must be read before the series is added, since adding it changes the layout.
  const QRect plot_without_legend = shown->PlotArea();

  chart.AddSeries("North");
  const QImage with_series = WidgetOf(chart)->grab().toImage();
  EXPECT_LT(shown->PlotArea().right(), plot_without_legend.right()) << "the legend takes room";
  // Covers the columns from just right of the plot area to the chart's edge. With the plot ending
  // at column 220, that is 221 to 299, or 300 - 220 - 1 = 79 columns. The same rectangle is cut
  // from both images.
  const QRect legend(shown->PlotArea().right() + 1, 0, 300 - shown->PlotArea().right() - 1, 200);
  EXPECT_NE(with_series.copy(legend), empty.copy(legend));
}

TEST_F(QtBackendTest, AControlMovedToAnotherParentMovesItsWidget) {
  TForm& form = ShownForm();
  auto& panel = Add<TPanel>(form, "Panel", 10, 20, 200, 150);
  auto& button = Add<TButton>(panel, "Button", 5, 6, 75, 25);

  button.SetParent(&form);
  EXPECT_EQ(WidgetOf(button)->parentWidget(), WidgetOf(form));
  EXPECT_EQ(WidgetOf(button)->geometry(), QRect(5, 6, 75, 25));
  // QWidget::setParent hides the widget it moves, so this holds only if the widget is shown again
  // after the move.
  EXPECT_TRUE(WidgetOf(button)->isVisible());

  button.SetParent(nullptr);
  // A Qt widget without a parent turns into a window of its own as soon as it is shown. The
  // control keeps its widget here, but hidden, until it gets a parent again.
  EXPECT_EQ(WidgetOf(button)->parentWidget(), nullptr);
  EXPECT_FALSE(WidgetOf(button)->isVisible()) << "a parentless control is no window";
}

TEST_F(QtBackendTest, APanelShowsItsColourAndBevel) {
  TForm& form = ShownForm();
  auto& panel = Add<TPanel>(form, "Panel", 10, 20, 200, 150);
  auto* frame = NativeOf<QFrame>(panel);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->frameShadow(), QFrame::Raised);

  panel.SetColor(0x00FF8000);  // 0x00BBGGRR
  panel.SetBevelOuter(bvNone);
  // The model's colours have blue in the high byte: 0x00FF8000 is blue FF, green 80 and red 00,
  // while QColor takes red first.
  EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(0x00, 0x80, 0xFF));
  // A child widget does not paint its palette's window colour unless this flag is set.
  EXPECT_TRUE(frame->autoFillBackground());
  EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);

  // A system colour leads back to the application's palette, so the earlier blue must not stay
  // behind in the widget.
  panel.SetColor(clBtnFace);
  EXPECT_EQ(frame->palette().color(QPalette::Window),
            QApplication::palette(frame).color(QPalette::Window));
}

// A panel as small as a grab handle fills itself rather than letting Qt copy it when it moves;
// either way it shows its colour, inside its bevel, where it is and nothing where it was.
TEST_F(QtBackendTest, APanelSmallOrLargeShowsItsColourWhereItMovedAndNotWhereItWas) {
  TForm& form = ShownForm();
  form.SetColor(0x00FFFFFF);
  // The sizes run from a grab handle to an ordinary panel, with 16 x 16 and 17 x 16 next to each
  // other to try both sides of the change from one way of filling to the other.
  for (const QSize size : {QSize(5, 5), QSize(16, 16), QSize(17, 16), QSize(120, 90)}) {
    SCOPED_TRACE(size.width());
    auto& panel = Add<TPanel>(form, "Panel", 10, 20, size.width(), size.height());
    panel.SetColor(0x000000FF);
    panel.SetBevelOuter(bvNone);
    // The panel has to be painted at its first place before it moves. Without this pass there
    // would be nothing on the form to leave behind, and the check of the old place would prove
    // nothing.
    QApplication::processEvents();
    panel.SetBounds(150, 130, size.width(), size.height());
    QApplication::processEvents();
    const QImage shown = WidgetOf(form)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(150, 130), QColor(Qt::red));
    // The last pixel inside the panel: for a size of 5 x 5 at (150, 130) it is (154, 134). Two
    // lines down, column 155 is the first one outside and must still show the form.
    EXPECT_EQ(shown.pixelColor(149 + size.width(), 129 + size.height()), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(10, 20), QColor(Qt::white)) << "where it was";
    EXPECT_EQ(QColor(shown.pixel(150 + size.width(), 130)), QColor(Qt::white));
    // Removes the panel so that the next size starts on an empty form and no red is left over from
    // this one.
    delete &panel;
  }
}

// A panel far larger than the form, whose area overflows an int, is filled by Qt as a large
// one is.
TEST_F(QtBackendTest, APanelFarLargerThanTheFormShowsItsColour) {
  TForm& form = ShownForm();
  // 100,000 x 100,000 is ten thousand million square pixels, while an int ends a little above two
  // thousand million. The negative position lays the middle of the panel over the form, so a pixel
  // near the form's corner must be red.
  auto& panel = Add<TPanel>(form, "Huge", -50000, -50000, 100000, 100000);
  panel.SetColor(0x000000FF);
  panel.SetBevelOuter(bvNone);
  QApplication::processEvents();
  EXPECT_TRUE(WidgetOf(panel)->autoFillBackground());
  EXPECT_EQ(WidgetOf(form)->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(QtBackendTest, FormStyleAndBorderIconsBecomeWindowFlags) {
  auto* editor = new TForm(Application);
  editor->SetFormStyle(fsStayOnTop);
  editor->SetBorderIcons(biSystemMenu);
  editor->SetBounds(10, 10, 338, 509);
  editor->SetCaption("Modify Component Form");
  editor->Show();

  const Qt::WindowFlags flags = WidgetOf(*editor)->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  // The type bits are compared as a whole because Qt::Tool contains the bit of Qt::Window, and
  // testFlag(Qt::Window) would accept a tool window too.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a tool window leaves the task bar";
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(WidgetOf(*editor)->windowTitle(), "Modify Component Form");

  TForm& plain = ShownForm();
  EXPECT_FALSE(WidgetOf(plain)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Openbox offers to maximise any window the user can resize, so a form without a maximise box
// keeps the size the model gives it, and one that gets the box back becomes resizable again.
TEST_F(QtBackendTest, OnlyAFormWithAMaximiseBoxCanBeResizedByTheUser) {
  struct Case {
    TBorderIcons icons;
    bool resizable;
  };
  // The cases run in order on one form, so each also tests the change from the one before. The
  // last goes from resizable back to fixed.
  const Case cases[] = {{biSystemMenu, false},
                        {biSystemMenu | biMinimize, false},
                        {biSystemMenu | biMaximize, true},
                        {biSystemMenu | biMinimize | biMaximize, true},
                        {biSystemMenu, false}};
  TForm& form = ShownForm();
  const QWidget* widget = WidgetOf(form);
  // A fixed size is one whose minimum and maximum both equal the client size; a resizable form has
  // Qt's defaults, 0 and QWIDGETSIZE_MAX. Visibility is checked as well because changing a
  // window's flags hides it in Qt, and it has to be shown again.
  const auto expect_size = [widget](QSize client, const Case& each) {
    EXPECT_EQ(widget->size(), client) << each.icons;
    EXPECT_TRUE(widget->isVisible()) << each.icons;
    EXPECT_EQ(widget->minimumSize(), each.resizable ? QSize(0, 0) : client) << each.icons;
    EXPECT_EQ(widget->maximumSize(),
              each.resizable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : client)
        << each.icons;
  };
  for (const Case& each : cases) {
    form.SetBorderIcons(each.icons);
    expect_size({form.ClientWidth(), form.ClientHeight()}, each);
    // The program may still resize a form that the user may not. Qt holds a widget between its
    // minimum and maximum, so both limits must move along with the width, or the widget would stay
    // 10 pixels too narrow.
    form.SetWidth(form.Width() + 10);
    expect_size({form.ClientWidth(), form.ClientHeight()}, each);
  }
}

TEST_F(QtBackendTest, TheCloseBoxAsksTheModel) {
  TForm* main_form = nullptr;
  // The first form made through CreateForm is the main form, and closing it ends the application.
  // The second is merely owned by the application, so closing that one hides it and the program
  // goes on.
  Application->CreateForm(main_form);
  main_form->Show();
  TForm& second = ShownForm();
  second.SetOnClose(TCloseEvent(&Receiver::Closing, &receiver_));

  // Closing the native window stands in for a click on the close box. The model's OnClose runs
  // once, and the form and its widget are hidden, not deleted, so both can still be asked
  // afterwards.
  WidgetOf(second)->close();
  EXPECT_EQ(receiver_.closes, 1);
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(WidgetOf(second)->isVisible());
  EXPECT_FALSE(Application->Terminated());

  WidgetOf(*main_form)->close();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(QtBackendTest, FontSizesTheScreenCannotShowAreClampedWithoutWarnings) {
  struct Case {
    int points;
    int pixels;
  };
  // 8 points make 13.3 pixels and 10 make 16.7, rounded to 13 and 17. Zero and negative sizes end
  // at the smallest size, and the last row is the largest int, which a conversion done in int
  // would overflow.
  const Case cases[] = {{8, 13},
                        {10, 17},
                        {0, kMinFontPixels},
                        {-12, kMinFontPixels},
                        {100000, kMaxFontPixels},
                        {2147483647, kMaxFontPixels}};
  TForm& form = ShownForm();
  auto& label = Add<TLabel>(form, "Label", 10, 10, 300, 200);
  // With AutoSize on, the label would grow with the font. Switched off, it keeps its 300 x 200
  // bounds for every size tried.
  label.SetAutoSize(false);
  label.SetCaption("Aa");
  const QtWarningCounter warnings;
  for (const Case& each : cases) {
    label.Font().SetSize(each.points);
    const PaintedGraphic painted = PaintOf(label);  // draws the label at that size
    ASSERT_TRUE(painted.drawn) << each.points;
    EXPECT_EQ(painted.drawn->font.pixelSize(), each.pixels) << each.points;
    EXPECT_EQ(label.Font().Size(), each.points) << "the model keeps the value";
  }
  EXPECT_EQ(warnings.Warnings(), 0);
}

// A button or combo box the editor has made 12,000 pixels square still paints in what shows of
// it: drawn whole, each paint would take an image of 576 MB.
TEST_F(QtBackendTest, AHugeButtonOrComboBoxPaintsWithoutAnImageOfItsWholeSize) {
  // On Linux ru_maxrss is in kilobytes and is the highest value the process has reached, so it
  // does not fall when memory is freed. An image that lived for a moment during the paint still
  // shows in it.
  const auto peak_kilobytes = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  TForm& form = ShownForm();
  // The button reaches 6,000 pixels past the form's corner on both sides, so the form shows a
  // piece of its middle. The combo box shows its top left corner, and the two paint different
  // parts of a control.
  auto& button = Add<TButton>(form, "Button", -6000, -6000, 12000, 12000);
  auto& combo_box = Add<TComboBox>(form, "ComboBox", 200, 100, 12000, 12000);
  // Taken after the controls are made and before they are painted, so the difference is the cost
  // of painting. The limit is 64 MB, against the 576 MB of one whole image at four bytes a pixel.
  const long before = peak_kilobytes();
  WidgetOf(form)->grab();
  EXPECT_LT(peak_kilobytes() - before, 64 * 1024) << "kilobytes more at the peak";
  // The limit on memory must not come from shrinking the widgets: their geometry stays what the
  // model says.
  EXPECT_EQ(WidgetOf(button)->geometry(), QRect(-6000, -6000, 12000, 12000));
  EXPECT_EQ(WidgetOf(combo_box)->geometry(), QRect(200, 100, 12000, 12000));
}

// A label with AutoSize takes its caption's size in the font its widget draws with, after a
// caption change, a font change, and a direct width change followed by a caption change.
TEST_F(QtBackendTest, AutoSizeLabelTakesTheSizeOfItsDrawnCaption) {
  struct Step {
    const char* what;
    std::function<void(TLabel&)> change;
  };
  // The steps build on each other with one label. The font of 12 points set in the second step
  // still applies to the captions of the third and fourth.
  const Step steps[] = {
      {"caption", [](TLabel& label) { label.SetCaption("Form Modify Select :"); }},
      {"font size", [](TLabel& label) { label.Font().SetSize(12); }},
      {"width then caption",
       [](TLabel& label) {
         // Setting a width by hand does not measure the caption again, so 30 stays until the next
         // caption change replaces it.
         label.SetWidth(30);
         EXPECT_EQ(label.Width(), 30) << "a direct width is kept";
         label.SetCaption("Component Modify Select :");
       }},
      {"two lines", [](TLabel& label) { label.SetCaption("Size\nSelect :"); }},
  };
  TForm& form = ShownForm();
  auto& label = Add<TLabel>(form, "Label", 10, 20, 300, 200);
  for (const Step& step : steps) {
    step.change(label);
    const PaintedGraphic painted = PaintOf(label);
    ASSERT_TRUE(painted.drawn) << step.what;
    const GraphicPeer::Drawn& drawn = *painted.drawn;
    const QFontMetrics metrics(drawn.font);
    // Glyph advances are fractional: the label is wide enough for the last pixel column.
    int widest = 0;
    const QStringList lines = drawn.text.split('\n');
    for (const QString& line : lines) {
      const qreal advance = QFontMetricsF(drawn.font).horizontalAdvance(line);
      // The label is as wide as its widest line, with fractions rounded up: lines of 40.2 and 61.3
      // pixels give 62.
      widest = std::max(widest, static_cast<int>(std::ceil(advance)));
    }
    EXPECT_EQ(drawn.bounds.topLeft(), QPoint(10, 20)) << step.what;
    EXPECT_EQ(drawn.bounds.width(), widest) << step.what;
    // The height may include the leading between lines and a pixel of rounding for each. Two lines
    // in a font 20 high without leading must take at least 40 and less than (20 + 0 + 1) x 2 = 42
    // pixels.
    EXPECT_GE(drawn.bounds.height(), metrics.height() * lines.size()) << step.what;
    EXPECT_LT(drawn.bounds.height(), (metrics.height() + metrics.leading() + 1) * lines.size())
        << step.what;
    EXPECT_EQ(QRect(label.Left(), label.Top(), label.Width(), label.Height()), drawn.bounds)
        << step.what;
  }
}

TEST_F(QtBackendTest, WindowsFontNamesMapToInstalledFonts) {
  TForm& form = ShownForm();
  auto& label = Add<TLabel>(form, "Label", 10, 10, 300, 40);
  label.SetCaption("Label");
  // When nothing was drawn this gives a default font instead of reading an empty optional, so a
  // failure shows up in the comparison that follows.
  const auto drawn_font = [&label] {
    const PaintedGraphic painted = PaintOf(label);
    return painted.drawn ? painted.drawn->font : QFont();
  };
  // A sans font as narrow as the one the descriptions were sized for, when it is installed.
  const QString narrow_sans = QFontDatabase::hasFamily("Liberation Sans")
                                  ? QStringLiteral("Liberation Sans")
                                  : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  EXPECT_EQ(drawn_font().family(), narrow_sans);

  label.Font().SetName("MS Gothic");
  // Families are listed by their Japanese names under a Japanese locale.
  const auto is_gothic = [](const QString& family) {
    return family.contains("Gothic", Qt::CaseInsensitive) || family.contains("ゴシック");
  };
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  if (std::none_of(japanese.begin(), japanese.end(), is_gothic)) {
    // The skip leaves the test at this point, so the checks below it run only where such a font is
    // installed.
    GTEST_SKIP() << "no Japanese Gothic font installed";
  }
  // QFontInfo tells which font Qt really uses. The QFont itself would just repeat the family that
  // was asked for, installed or not.
  const QString family = QFontInfo(drawn_font()).family();
  EXPECT_TRUE(is_gothic(family)) << family.toStdString();
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese));

  label.Font().SetName("DejaVu Serif");
  EXPECT_EQ(drawn_font().family(), "DejaVu Serif");
}

// Real widget input reaching the model's handlers, as the log of a HandlerLog shows it: each
// case arranges its controls on a shown form, listens to some, and returns the input to send.
class QtInputTest;
struct InputCase {
  // This becomes the name of the test, so it must be unique and made of letters, digits and
  // underscores.
  const char* behaviour;
  // Arranging and sending are two steps so that a failure during the arrangement can stop the test
  // before any input is sent.
  std::function<std::function<void()>(QtInputTest&, TForm&)> arrange;
  // The whole log is compared, in order, so an event that arrives twice or at a second control
  // fails the case.
  std::vector<std::string> logged;
};

// The lambdas in the table are not members of the fixture, so they cannot reach its protected
// helpers. The using declarations and Log make the ones they need public.
class QtInputTest : public QtBackendTest, public ::testing::WithParamInterface<InputCase> {
 public:
  using QtBackendTest::Add;
  using QtBackendTest::NativeOf;
  using QtBackendTest::WidgetOf;
  HandlerLog& Log() { return log_; }
};

// A logged line names the sender, the event, the button and the position in the sender's own
// coordinates, then the modifiers and the buttons held. "Button down left 10,5 shift +left" is a
// left press at (10, 5) with Shift; on release, "+left" is gone. A click is logged after the
// release that causes it.
const InputCase kInputCases[] = {
    {"MouseInputOnAWidgetReachesTheModelInClientCoordinates",
     [](QtInputTest& test, TForm& form) -> std::function<void()> {
       auto& panel = test.Add<TPanel>(form, "Panel", 10, 20, 200, 150);
       auto& button = test.Add<TButton>(panel, "Button", 5, 6, 75, 25);
       test.Log().Listen(button);
       test.Log().Listen(panel);
       QCursor::setPos(0, 0);  // away from the button, so that moving onto it is a move
       // Delivers the pointer's move to the corner now, before the input of the case is sent.
       QCoreApplication::processEvents();
       return [widget = QtInputTest::WidgetOf(button)] {
         // Without a button held the move comes from the window system's pointer.
         QTest::mouseMove(widget, QPoint(3, 4));
         // Press and release differ by ten pixels but both lie inside the 75 x 25 button, so the
         // pair still counts as a click.
         QTest::mousePress(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 5));
         QTest::mouseMove(widget, QPoint(20, 7));
         QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(20, 7));
       };
     },
     {
         "Button move 3,4",
         "Button down left 10,5 shift +left",
         "Button move 20,7 +left",
         "Button up left 20,7",
         "Button click",
     }},
    {"ADoubleClickThroughTheWindowSystemIsTwoClicks",
     [](QtInputTest& test, TForm& form) -> std::function<void()> {
       auto& panel = test.Add<TPanel>(form, "Panel", 10, 20, 200, 150);
       auto& button = test.Add<TButton>(panel, "Button", 5, 6, 75, 25);
       QWindow* window = QtInputTest::WidgetOf(form)->windowHandle();
       // An ASSERT cannot be used here because it returns without a value and this lambda must
       // return a function. The failure is recorded and an empty function handed back, which the
       // test does not call.
       if (!window) {
         ADD_FAILURE() << "the form has no window";
         return [] {};
       }
       // Adds up the nesting: the panel is at (10, 20) in the form, the button at (5, 6) in the
       // panel and the point at (7, 8) in the button, which makes (22, 34) in the window. The log
       // must show 7,8 again.
       const QPoint in_window(10 + 5 + 7, 20 + 6 + 8);
       QCursor::setPos(window->mapToGlobal(in_window));  // no move when the clicks begin
       QCoreApplication::processEvents();
       // Listening starts after the pointer's move has been delivered, which would otherwise be
       // logged. The form and the panel listen too, so that a press passed on to a parent would
       // add lines.
       test.Log().Listen(form);
       test.Log().Listen(panel);
       test.Log().Listen(button);
       // The window system finds the widget under the point, as it does for a user.
       return [=] { QTest::mouseDClick(window, Qt::LeftButton, {}, in_window); };
     },
     {
         "Button down left 7,8 +left",
         "Button up left 7,8",
         "Button click",
         "Button down left 7,8 +left",
         "Button up left 7,8",
         "Button click",
     }},
    {"OnlyALeftPressAndReleaseInsideMakeAClick",
     [](QtInputTest& test, TForm& form) -> std::function<void()> {
       auto& button = test.Add<TButton>(form, "Button", 5, 6, 75, 25);
       test.Log().Listen(button);
       return [widget = QtInputTest::WidgetOf(button)] {
         QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(10, 10));
         // The middle button is reported in the event, but unlike left and right it is not listed
         // among the buttons held, so its line has no "+" part.
         QTest::mouseClick(widget, Qt::MiddleButton, {}, QPoint(10, 10));
         QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(10, 10));
         // The button is 75 wide, so x = 100 is beyond its edge. The release still goes to the
         // button that took the press, in that button's coordinates, but no click follows.
         QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(100, 10));  // outside
       };
     },
     {
         "Button down right 10,10 +right",
         "Button up right 10,10",
         "Button down middle 10,10",
         "Button up middle 10,10",
         "Button down left 10,10 +left",
         "Button up left 100,10",
     }},
    {"TheSpaceBarClicksAButtonOnce",
     [](QtInputTest& test, TForm& form) -> std::function<void()> {
       auto& button = test.Add<TButton>(form, "Button", 5, 6, 75, 25);
       test.Log().Listen(button);
       // keyClick sends a press and a release. They must end in a single click, without any mouse
       // events being made up for it.
       return [widget = QtInputTest::WidgetOf(button)] { QTest::keyClick(widget, Qt::Key_Space); };
     },
     {"Button click"}},
    {"AnEventOfAnInnerControlReachesOnlyThatControl",
     [](QtInputTest& test, TForm& form) -> std::function<void()> {
       auto& panel = test.Add<TPanel>(form, "Panel", 10, 20, 200, 150);
       auto& label = test.Add<TLabel>(panel, "Label", 5, 6, 75, 25);
       test.Log().Listen(form);
       test.Log().Listen(panel);
       test.Log().Listen(label);
       // The panel's widget receives the press over the label, which has no widget; the label
       // gets it in its own coordinates, and the event must not travel on to the panel and form.
       return [widget = QtInputTest::WidgetOf(panel)] {
         // (7, 9) in the panel lies (2, 3) inside the label, whose corner is at (5, 6).
         QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5 + 2, 6 + 3));
       };
     },
     {
         "Label down left 2,3 +left",
         "Label up left 2,3",
         "Label click",
     }},
    {"APressThatOpensAPopupLeavesNoStaleCapture",
     [](QtInputTest& test, TForm& form) -> std::function<void()> {
       auto& combo = test.Add<TComboBox>(form, "Combo", 10, 10, 100, 24);
       combo.SetItemTexts({"2", "4"});
       auto& button = test.Add<TButton>(form, "Button", 10, 50, 75, 25);
       test.Log().Listen(button);
       // The captured names are references to controls the form owns, so they stay valid after the
       // arranging lambda has returned.
       return [&combo, &button] {
         // The press on the arrow opens the drop-down list, which takes the release.
         auto* widget = QtInputTest::NativeOf<QComboBox>(combo);
         QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(widget->width() - 5, 12));
         // The combo box took the capture on the press and never sees the release. If the capture
         // outlived the list, the click on the button below would be sent to the combo box
         // instead.
         EXPECT_EQ(GetCaptureControl(), &combo);
         widget->hidePopup();
         QTest::mouseClick(QtInputTest::WidgetOf(button), Qt::LeftButton, {}, QPoint(5, 5));
       };
     },
     {
         "Button down left 5,5 +left",
         "Button up left 5,5",
         "Button click",
     }},
};

// Runs one row of the table. Binding the shown form to the arrange call is fine because the
// application owns it, and it lives until the scope ends.
TEST_P(QtInputTest, TheHandlersLogWhatTheModelReceived) {
  const std::function<void()> send = GetParam().arrange(*this, ShownForm());
  if (HasFailure()) return;
  send();
  EXPECT_EQ(log_.lines, GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Qt, QtInputTest, ::testing::ValuesIn(kInputCases),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                           return std::string(info.param.behaviour);
                         });

TEST_F(QtBackendTest, WidgetsOperatedNativelyReportEachEventOnce) {
  TForm& form = ShownForm();
  auto& edit = Add<TEdit>(form, "Edit", 10, 10, 100, 24);
  auto& combo = Add<TComboBox>(form, "Combo", 10, 40, 100, 24);
  auto& list = Add<TListBox>(form, "List", 10, 70, 100, 80);
  list.Items().Add("Item");
  auto& memo = Add<TMemo>(form, "Memo", 120, 10, 100, 80);
  auto& pages = Add<TPageControl>(form, "Pages", 120, 100, 200, 150);
  Add<TTabSheet>(pages, "Sheet", 0, 0, 0, 0).SetCaption("Sheet");
  // Some controls appear twice, once with their own widget and once with an inner one that gets
  // the mouse first, such as a viewport or a tab bar. An event the inner widget leaves unhandled
  // travels on to the outer one in Qt, so the same click could be reported twice.
  const std::vector<std::pair<TControl*, QWidget*>> receivers = {
      {&edit, WidgetOf(edit)},
      {&combo, WidgetOf(combo)},
      {&combo, NativeOf<QComboBox>(combo)->lineEdit()},
      {&list, WidgetOf(list)},
      {&list, NativeOf<QListWidget>(list)->viewport()},
      {&memo, WidgetOf(memo)},
      {&memo, NativeOf<QPlainTextEdit>(memo)->viewport()},
      {&pages, WidgetOf(pages)},
      {&pages, NativeOf<TabFrame>(pages)->tabBar()},
  };
  log_.Listen(form);
  for (const auto& [control, widget] : receivers) log_.Listen(*control);

  for (const auto& [control, widget] : receivers) {
    ASSERT_NE(widget, nullptr) << control->Name();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      log_.lines.clear();
      QTest::mouseClick(widget, button, {}, QPoint(3, 3));
      // Nine widgets are clicked with three buttons. A left click makes three lines, the others
      // two, since they cause no click event.
      const size_t expected = button == Qt::LeftButton ? 3 : 2;  // down, up and a click
      EXPECT_EQ(log_.lines.size(), expected) << control->Name() << " " << button;
      for (const std::string& line : log_.lines) {
        // rfind with start 0 tests for a prefix. The form listens as well, so a line that begins
        // with "Form" would show an event passed on to the parent.
        EXPECT_EQ(line.rfind(control->Name() + " ", 0), 0u) << line;
      }
    }
  }
}

TEST_F(QtBackendTest, ClickingARadioButtonChecksItInTheModel) {
  TForm& form = ShownForm();
  auto& first = Add<TRadioButton>(form, "First", 10, 10, 90, 20);
  auto& second = Add<TRadioButton>(form, "Second", 10, 40, 90, 20);
  // Set from the program first, so that the click on the other button has something to uncheck.
  // Both the model and the native buttons must then agree that just one is checked.
  first.SetChecked(true);
  log_.Listen(second);

  QTest::mouseClick(WidgetOf(second), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(second.Checked());
  EXPECT_FALSE(first.Checked());
  EXPECT_TRUE(NativeOf<QRadioButton>(second)->isChecked());
  EXPECT_FALSE(NativeOf<QRadioButton>(first)->isChecked());
  EXPECT_EQ(log_.lines.back(), "Second click");

  // The space bar on a checked button would uncheck it natively; the model keeps it checked.
  QTest::keyClick(WidgetOf(second), Qt::Key_Space);
  EXPECT_TRUE(second.Checked());
  EXPECT_TRUE(NativeOf<QRadioButton>(second)->isChecked());
}

TEST_F(QtBackendTest, TypingIntoAnEditReachesTheModel) {
  TForm& form = ShownForm();
  auto& edit = Add<TEdit>(form, "Edit", 10, 10, 100, 24);
  edit.SetOnChange(TNotifyEvent(&Receiver::Changed, &receiver_));
  auto* line_edit = NativeOf<QLineEdit>(edit);

  QTest::keyClicks(line_edit, "42");
  EXPECT_EQ(edit.Text(), "42");
  // Two keys change the text twice, from empty to "4" and then to "42", and each change is
  // reported.
  EXPECT_EQ(receiver_.changes, 2);

  edit.SetText("7");
  EXPECT_EQ(line_edit->text(), "7");
  EXPECT_EQ(receiver_.changes, 2) << "the program's own changes run no OnChange";
}

TEST_F(QtBackendTest, ACombosFieldAndListReachTheModel) {
  TForm& form = ShownForm();
  auto& combo = Add<TComboBox>(form, "Combo", 10, 10, 100, 24);
  combo.SetItemTexts({"2", "4", "8"});
  combo.SetText("8");
  combo.SetOnChange(TNotifyEvent(&Receiver::Changed, &receiver_));
  auto* widget = NativeOf<QComboBox>(combo);
  ASSERT_EQ(widget->count(), 3);
  EXPECT_EQ(widget->currentText(), "8");

  // With "8" selected, the first key replaces it and the second appends: "1", then "12", which
  // makes two changes.
  widget->lineEdit()->selectAll();
  QTest::keyClicks(widget->lineEdit(), "12");
  EXPECT_EQ(combo.Text(), "12");
  EXPECT_EQ(receiver_.changes, 2);
  // An editable QComboBox by default adds typed text to its list on Return. The count stays at 3,
  // so that is not happening here.
  QTest::keyClick(widget->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(widget->count(), 3) << "the list holds the model's items only";

  // Row 1 of the list is "4". Picking it closes the list, sets the text in the model and counts as
  // the third change.
  widget->showPopup();
  QAbstractItemView* popup = widget->view();
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                    popup->visualRect(widget->model()->index(1, 0)).center());
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(combo.Text(), "4");
  EXPECT_EQ(receiver_.changes, 3);

  combo.Items().Add("16");
  EXPECT_EQ(widget->count(), 4);
  // Adding an item must not disturb the text in the field, as filling the native list anew could
  // do.
  EXPECT_EQ(widget->currentText(), "4");
}

TEST_F(QtBackendTest, ACaptureTheProgramKeepsAfterARightDragStillTakesTheNextPress) {
  TForm& form = ShownForm();
  auto& handle = Add<TPanel>(form, "Handle", 10, 10, 8, 8);
  auto& button = Add<TButton>(form, "Button", 10, 50, 75, 25);
  log_.Listen(handle);
  log_.Listen(button);

  QTest::mousePress(WidgetOf(handle), Qt::RightButton, {}, QPoint(2, 2));
  // The program takes the capture itself while the right button is down, and the release does not
  // end it. That is why the next press, on another widget, still belongs to the handle.
  SetCaptureControl(&handle);
  QTest::mouseRelease(WidgetOf(handle), Qt::RightButton, {}, QPoint(2, 2));
  QTest::mousePress(WidgetOf(button), Qt::LeftButton, {}, QPoint(5, 5));

  // The press is at (5, 5) in the button, which is at (10, 50), so at (15, 55) in the form. Seen
  // from the handle at (10, 10) that is (5, 45).
  EXPECT_EQ(log_.lines.back(), "Handle down left 5,45 +left");
  // Completes the press so that no mouse button is left held for the tests that follow.
  QTest::mouseRelease(WidgetOf(button), Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(QtBackendTest, PickingATabActivatesThePage) {
  TForm& form = ShownForm();
  auto& pages = Add<TPageControl>(form, "Pages", 10, 10, 300, 200);
  auto& first = Add<TTabSheet>(pages, "First", 0, 0, 0, 0);
  auto& second = Add<TTabSheet>(pages, "Second", 0, 0, 0, 0);
  first.SetCaption("One");
  second.SetCaption("Two");
  auto* tabs = NativeOf<TabFrame>(pages);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "Two");
  // The first sheet added is the active page without being chosen.
  EXPECT_EQ(tabs->currentWidget(), WidgetOf(first));

  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  EXPECT_EQ(pages.ActivePage(), &second);
  EXPECT_FALSE(first.Visible());

  // The other direction: the model picks the page and the native tabs follow.
  pages.SetActivePage(&first);
  EXPECT_EQ(tabs->currentWidget(), WidgetOf(first));

  // The deleted sheet is the active one, so the tab must go and the remaining page has to become
  // active in both the model and the widget.
  delete &first;
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->currentWidget(), WidgetOf(second));
  EXPECT_EQ(pages.ActivePage(), &second);
}

TEST_F(QtBackendTest, ListRowsAreItemHeightHighAndScrollingSetsTopIndex) {
  TForm& form = ShownForm();
  auto& list = Add<TListBox>(form, "List", 10, 10, 150, 100);
  list.SetItemHeight(16);
  // The thirty additions are made as one update of the list.
  list.Items().BeginUpdate();
  for (int i = 0; i < 30; ++i) list.Items().Add("Item" + std::to_string(i));
  list.Items().EndUpdate();
  log_.Listen(list);
  auto* widget = NativeOf<QListWidget>(list);
  ASSERT_EQ(widget->count(), 30);

  for (int row : {0, 1, 4}) {
    const QRect shown = widget->visualItemRect(widget->item(row));
    // Rows are exactly 16 pixels apart, without spacing or margin: row 4 starts at 64.
    EXPECT_EQ(shown.top(), row * 16);
    EXPECT_EQ(shown.height(), 16);
  }

  // The scroll bar counts rows, not pixels, so the value 3 puts row 3 at the top. The points below
  // at y = 1, 20 and 40 then lie in rows 3, 4 and 5.
  widget->verticalScrollBar()->setValue(3);
  EXPECT_EQ(list.TopIndex(), 3);
  for (int y : {1, 20, 40}) {
    const int native_row = widget->row(widget->itemAt(5, y));
    EXPECT_EQ(list.ItemAtPos({5, y}, true), native_row) << y;
  }

  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, QPoint(7, 40));
  EXPECT_EQ(log_.lines.back(), "List click");
  // The position in the log is the one in the visible area. The three rows scrolled out above are
  // not added to it.
  EXPECT_EQ(log_.lines.front(), "List down left 7,40 +left");
}

TEST_F(QtBackendTest, ASpeedButtonShowsItsGlyphWithTheBackgroundTransparent) {
  // LoadGlyph finds its bitmap by name through this lookup, which has to be set first.
  SetResourceLookup(&formtweak::FindEmbeddedFile);
  TForm& form = ShownForm();
  auto& arrow = Add<TSpeedButton>(form, "Arrow", 10, 10, 40, 40);
  arrow.LoadGlyph("ArrowUp.bmp");
  const QByteArray bytes(arrow.Glyph().Bytes().data(),
                         static_cast<qsizetype>(arrow.Glyph().Bytes().size()));
  const QImage glyph = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(glyph.isNull());
  // The bottom left pixel of the bitmap gives the colour that counts as transparent.
  const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
  // Ends up as the last pixel in reading order that is not transparent. If the bitmap had none it
  // would stay the transparent colour.
  QRgb arrow_colour = transparent;
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width(); ++x) {
      if (glyph.pixel(x, y) != transparent) arrow_colour = glyph.pixel(x, y);
    }
  }

  const PaintedGraphic painted = PaintOf(arrow);
  ASSERT_TRUE(painted.drawn);
  const QImage shown = painted.image.convertToFormat(QImage::Format_RGB32);
  // Taken from a spot well away from the button, which covers 10 to 49 in both directions, so it
  // is the plain colour of the form.
  const QRgb background = WidgetOf(form)->grab(QRect(300, 250, 1, 1)).toImage().pixel(0, 0);
  // A flat button: its corner shows the form, as does the glyph's background colour.
  EXPECT_EQ(shown.pixel(0, 0), background);
  int arrow_pixels = 0;
  int background_coloured = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      arrow_pixels += shown.pixel(x, y) == arrow_colour;
      background_coloured += shown.pixel(x, y) == transparent;
    }
  }
  EXPECT_GT(arrow_pixels, 0) << "the arrow itself is drawn";
  // The check means something only when the two colours differ. If the form had the glyph's
  // background colour, those pixels would rightly appear in the image.
  if (transparent != background) {
    EXPECT_EQ(background_coloured, 0);
  }
}

TEST_F(QtBackendTest, ASpeedButtonSqueezedToNothingPaintsWithoutWarnings) {
  SetResourceLookup(&formtweak::FindEmbeddedFile);
  TForm& form = ShownForm();
  auto& arrow = Add<TSpeedButton>(form, "Arrow", 10, 10, 40, 40);
  arrow.LoadGlyph("ArrowUp.bmp");
  const QtWarningCounter warnings;
  for (const TSize size : {TSize{0, 40}, TSize{40, 0}, TSize{0, 0}, TSize{1, 1}, TSize{4, 1}}) {
    arrow.SetWidth(size.cx);
    arrow.SetHeight(size.cy);
    // With a width or height of zero there may be nothing to draw. The sizes of 1 x 1 and 4 x 1
    // must be drawn, though there is hardly room for a glyph.
    EXPECT_TRUE(PaintOf(arrow).drawn || size.cx == 0 || size.cy == 0);
  }
  EXPECT_EQ(warnings.Warnings(), 0);
}

TEST_F(QtBackendTest, TheScreenCursorIsOneOverrideOnQtsStack) {
  Screen->SetCursor(crHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack. The second cursor has to replace the first: had it been
  // pushed on top, going back to the default would uncover the hourglass and the last check would
  // fail.
  Screen->SetCursor(crSizeWE);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtBackendTest, BoxesGoToTheHandlerAndHandlerExceptionsBecomeErrorBoxes) {
  ShowMessage("Saved.");
  TForm& form = ShownForm();
  auto& button = Add<TButton>(form, "Button", 5, 6, 75, 25);
  button.SetOnClick(TNotifyEvent(&Receiver::Throw, &receiver_));
  // The click handler throws inside Qt's event delivery. The exception is turned into an error box
  // there, and the test goes on after the click as usual.
  QTest::mouseClick(WidgetOf(button), Qt::LeftButton, {}, QPoint(5, 5));

  EXPECT_EQ(boxes_, (std::vector<std::pair<BoxKind, std::string>>{
                        {BoxKind::Message, "Saved."}, {BoxKind::Error, "Handler failed"}}));
}

// What a message box showed, read while it was open.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool modal = false;
  QWidget* over = nullptr;  // the window it belongs to
  QRect geometry;
};

// Runs `show`, which opens a box on the screen, and closes the box once it is shown.
ShownBox ShowAndClose(const std::function<void()>& show) {
  ShownBox shown;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      // Top-level widgets include the forms and boxes that are hidden, and those are passed over.
      if (!box || !box->isVisible()) continue;
      shown = {box->windowTitle(), box->text(),         box->icon(),
               box->isModal(),     box->parentWidget(), box->geometry()};
      box->accept();
    }
  });
  closer.start(10);
  show();
  return shown;
}

TEST_F(QtBackendTest, WithoutAHandlerBoxesAreModalAndCarryTheProgramsName) {
  // An empty handler brings back the real message boxes in place of the fixture's recording.
  backend_.SetModalBoxHandler({});
  // A quit outside the message loop must not end the boxes' own loops.
  Application->Terminate();

  const ShownBox message = ShowAndClose([] { ShowMessage("Saved."); });
  // The title is the last part of the program path given to the scope,
  // "/opt/formtweak/bin/formtweak".
  EXPECT_EQ(message.title, "formtweak");
  EXPECT_EQ(message.text, "Saved.");
  EXPECT_EQ(message.icon, QMessageBox::Information);

  const ShownBox error = ShowAndClose([] { Application->ShowException(Exception("Failed.")); });
  EXPECT_EQ(error.title, "formtweak");
  EXPECT_EQ(error.text, "Failed.");
  EXPECT_EQ(error.icon, QMessageBox::Critical);
}

TEST_F(QtBackendTest, ABoxOpensCentredOverTheWindowOfTheLatestPress) {
  // The forms stand in different places, so a box centred over the wrong one would be far more
  // than the few pixels allowed out of place.
  TForm& left = ShownForm(10, 10);
  TForm& right = ShownForm(380, 250);
  auto& left_panel = Add<TPanel>(left, "LeftPanel", 10, 10, 100, 100);
  auto& right_panel = Add<TPanel>(right, "RightPanel", 10, 10, 100, 100);
  auto& left_combo = Add<TComboBox>(left, "LeftCombo", 120, 10, 100, 24);
  left_combo.SetItemTexts({"1", "3"});
  auto* combo = NativeOf<QComboBox>(left_combo);
  // The widget a press lands on, made ready for it, and the window the press is in.
  const std::vector<std::pair<std::function<QWidget*()>, QWidget*>> presses = {
      {[&] { return WidgetOf(right_panel); }, WidgetOf(right)},
      {[&] { return WidgetOf(left_panel); }, WidgetOf(left)},
      {[&] { return WidgetOf(right_panel); }, WidgetOf(right)},
      {[&] {
         // A combo box's list is a popup window of its own, closed by the choice.
         combo->showPopup();
         return combo->view()->viewport();
       },
       WidgetOf(left)},
  };
  backend_.SetModalBoxHandler({});
  for (const auto& [ready, window] : presses) {
    // The widget is fetched just before its press because the combo box's list has to be open by
    // then. The presses alternate between the forms, so the answer must come from the latest press
    // and not from the form shown last.
    QWidget* pressed = ready();
    QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(5, 5));

    const ShownBox box = ShowAndClose([] { ShowMessage("Over the window just used."); });
    EXPECT_EQ(box.over, window) << pressed->metaObject()->className();
    EXPECT_TRUE(box.modal);
    EXPECT_EQ(box.title, "formtweak");
    const QPoint offset = box.geometry.center() - window->geometry().center();
    // The sum of the horizontal and vertical distance between the two centres may be 4 pixels,
    // which leaves room for rounding: 1 across and 2 down makes 3.
    EXPECT_LE(offset.manhattanLength(), 4) << pressed->metaObject()->className();
  }
}

TEST_F(QtBackendTest, DeletingAControlRemovesItsWidget) {
  TForm& form = ShownForm();
  auto& panel = Add<TPanel>(form, "Panel", 10, 20, 200, 150);
  auto* button = &Add<TButton>(panel, "Button", 5, 6, 75, 25);
  // A QPointer turns null when its widget is destroyed, so it can be asked after the control is
  // gone.
  const QPointer<QWidget> widget = WidgetOf(*button);

  delete button;
  EXPECT_TRUE(widget.isNull() || widget->isHidden());
  // A widget given to deleteLater waits for its deferred delete event. Sending those events here
  // destroys it now, without running an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_TRUE(WidgetOf(panel)->findChildren<QPushButton*>().isEmpty());
}

TEST_F(QtBackendTest, DeletingAFormWithChildrenDeletesEachWidgetOnce) {
  TForm& form = ShownForm();
  auto& panel = Add<TPanel>(form, "Panel", 10, 20, 200, 150);
  Add<TButton>(panel, "Button", 5, 6, 75, 25);
  auto& pages = Add<TPageControl>(form, "Pages", 220, 10, 170, 200);
  // The inner Add makes the sheet and the outer one puts a button on it, so the widgets are nested
  // three deep below the form.
  Add<TButton>(Add<TTabSheet>(pages, "Sheet", 0, 0, 0, 0), "SheetButton", 8, 9, 60, 22);
  // A child owned elsewhere outlives the panel it sits on.
  auto* stranger = new TButton(Application);
  // Qt destroys child widgets with their parent, so this button loses its widget when the panel
  // goes. The control itself belongs to the application and lives on, and the setters called on it
  // later must work without a widget.
  stranger->SetParent(&panel);
  const QPointer<QWidget> form_widget = WidgetOf(form);
  const QPointer<QWidget> stranger_widget = WidgetOf(*stranger);

  delete &form;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form_widget.isNull());
  EXPECT_TRUE(stranger_widget.isNull());
  stranger->SetCaption("still a control");
  stranger->SetBounds(1, 2, 3, 4);
  // The form did not own this button, so deleting the form left it to be deleted here.
  delete stranger;
}

TEST_F(QtBackendTest, AHandlerMayFreeTheControlThatWasClicked) {
  TForm& form = ShownForm();
  auto& button = Add<TButton>(form, "Button", 5, 6, 75, 25);
  button.SetOnClick(TNotifyEvent(&Receiver::FreeSender, &receiver_));
  // The handle gives null once its object has been deleted, so the test can ask about the button
  // without touching freed memory.
  const ObjectHandle alive = button.Handle();
  const QPointer<QWidget> widget = WidgetOf(button);

  // The control is deleted while its widget is still handling the mouse release. The widget must
  // outlast that event, which is why its end is checked only after the deferred deletes have been
  // sent.
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(alive.Get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

TEST_F(QtBackendTest, ATimerFiresItsHandlerFromTheEventLoopUntilItIsDisabled) {
  TTimer timer(nullptr);
  timer.SetInterval(5);
  timer.SetOnTimer(TNotifyEvent(&Receiver::Changed, &receiver_));
  // qWaitFor runs the event loop, which the timer needs in order to fire, and stops at three
  // events or after two seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return receiver_.changes >= 3; }, 2000));
  timer.SetEnabled(false);
  const int fired = receiver_.changes;
  // 30 ms is six intervals of 5 ms, enough for a timer still running to raise the count.
  QTest::qWait(30);
  EXPECT_EQ(receiver_.changes, fired);
}

TEST_F(QtBackendTest, ATimersHandlerMayFreeItsTimer) {
  // Made with new, as its own handler deletes it.
  auto* timer = new TTimer(Application);
  timer->SetInterval(5);
  timer->SetOnTimer(TNotifyEvent(&Receiver::FreeSender, &receiver_));
  const ObjectHandle alive = timer->Handle();
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.Get() == nullptr; }, 2000));
  // Keeps the event loop going for four more intervals, so that a tick still aimed at the freed
  // timer would come up within this test.
  QTest::qWait(20);
}

class QtPopupMenuTest : public QtBackendTest {
 protected:
  // Copy (Ctrl+Shift+L), Paste (Ctrl+V, disabled), a separator, Remove; each logs its click.
  QtPopupMenuTest() {
    menu_.SetName("Menu");
    menu_.AddItem("Copy", TNotifyEvent(&HandlerLog::Clicked, &log_), "Ctrl+Shift+L");
    // AddItem returns the item's index, and the separator takes one too: Copy is 0, Paste 1, the
    // separator 2 and Remove 3. The tests use these numbers both for the model and for the native
    // actions.
    const int paste = menu_.AddItem("Paste", TNotifyEvent(&HandlerLog::Clicked, &log_), "Ctrl+V");
    menu_.Item(paste).enabled = false;
    menu_.AddSeparator();
    menu_.AddItem("Remove", TNotifyEvent(&HandlerLog::Clicked, &log_));
  }

  // The menu showing, after a press in `form` made it the window the user works in.
  QMenu* PopupOver(TForm& form, int screen_x, int screen_y) {
    QTest::mouseClick(WidgetOf(form), Qt::LeftButton, {}, QPoint(5, 5));
    menu_.Popup(screen_x, screen_y);
    // Null when no menu is open, so callers check the result before they use it.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  static void Choose(QMenu& shown, int index) {
    QAction* action = shown.actions().at(index);
    // A real click at the middle of the item's row, so a disabled item is refused by the menu
    // itself.
    QTest::mouseClick(&shown, Qt::LeftButton, {}, shown.actionGeometry(action).center());
  }

  // The application owns the menu and the fixture holds just a reference, so a test may delete it.
  TPopupMenu& menu_ = *new TPopupMenu(Application);
};

TEST_F(QtPopupMenuTest, PopupShowsTheItemsWithTheirShortcutTextsAtThePointOverTheForm) {
  TForm& form = ShownForm();
  QMenu* shown = PopupOver(form, 150, 250);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->pos(), QPoint(150, 250));
  // Its window's transient child, as a Wayland compositor needs.
  EXPECT_EQ(shown->windowHandle()->transientParent(), WidgetOf(form)->windowHandle());
  const QList<QAction*> actions = shown->actions();
  ASSERT_EQ(actions.size(), 4);
  // QMenu draws the text after a tab in its shortcut column. Putting the shortcut in the text
  // displays it without giving the action a key. A separator has no text but still counts as
  // enabled.
  const struct {
    QString text;
    bool enabled;
    bool separator;
  } expected[] = {{"Copy\tCtrl+Shift+L", true, false},
                  {"Paste\tCtrl+V", false, false},
                  {"", true, true},
                  {"Remove", true, false}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(actions[i]->text(), expected[i].text) << i;
    EXPECT_EQ(actions[i]->isEnabled(), expected[i].enabled) << i;
    EXPECT_EQ(actions[i]->isSeparator(), expected[i].separator) << i;
  }
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(QtPopupMenuTest, ClickingAnItemClosesTheMenuAndRunsItsHandlerWithTheMenuAsSender) {
  TForm& form = ShownForm();
  QMenu* shown = PopupOver(form, 150, 250);
  ASSERT_NE(shown, nullptr);
  // A click on a disabled item leaves the menu open, which lets the next click use the same
  // widget.
  Choose(*shown, 1);  // disabled
  EXPECT_TRUE(log_.lines.empty());
  Choose(*shown, 3);
  // The logged name is the menu's, because the sender is the menu and not the item.
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"Menu click"}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(QtPopupMenuTest, TheShortcutTextBindsNoKey) {
  TForm& form = ShownForm();
  // Qt takes shortcuts only while one of the program's windows is active.
  WidgetOf(form)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
  QMenu* shown = PopupOver(form, 150, 250);
  ASSERT_NE(shown, nullptr);
  // Closes the menu first, since an open popup would take the keys meant for the form. The
  // shortcuts are tried after the menu has been shown, when a key bound by showing it would
  // already be in force.
  QTest::keyClick(shown, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(WidgetOf(form), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(WidgetOf(form), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(QtPopupMenuTest, FreeingTheMenuClosesItsWidget) {
  TForm& form = ShownForm();
  const QPointer<QMenu> shown = PopupOver(form, 150, 250);
  ASSERT_FALSE(shown.isNull());
  // The menu is deleted while it is open. It has to leave the screen at once, while its widget may
  // wait for the deferred delete below.
  delete &menu_;
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
}

TEST_F(QtPopupMenuTest, AnItemsHandlerMayFreeItsMenu) {
  // Replaces the handler of Copy. As the sender is the menu, choosing the item deletes the menu
  // and its items while the item's own handler is running.
  menu_.Item(0).on_click = TNotifyEvent(&Receiver::FreeSender, &receiver_);
  const ObjectHandle alive = menu_.Handle();
  TForm& form = ShownForm();
  const QPointer<QMenu> shown = PopupOver(form, 150, 250);
  ASSERT_FALSE(shown.isNull());
  Choose(*shown, 0);
  EXPECT_EQ(alive.Get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
}

}  // namespace
}  // namespace formlib::qt
