/*
 * Checks the eight square handles that the layout editor puts round the selected control, and how
 * dragging one of them resizes that control. The tests drive the program with simulated pointer
 * input, then read back the control's bounds and the handles' positions. The editor must be open,
 * a form chosen and a component selected before a handle has anything to resize. A drag is a press
 * on a handle followed by moves, and it lasts until the release. Once a control is selected, its
 * bounds and the handles' positions share the coordinates of one parent.
 */
#include <climits>

#include "app/ProgramFixture.h"
#include "runtime/Application.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

// Handle names in slot order.
const char* const kHandleNames[] = {"TL", "CL", "BL", "TC", "BC", "TR", "CR", "BR"};

class GrabHandlesTest : public ProgramTest {
 protected:
  void SelectButton1() {
    OpenEditor();
    ChooseForm("Form1");
    SelectComponent("Button1");
  }

  // Reads the handles in the order of kHandleNames, so an expected list runs down the left column,
  // then the middle one, then the right one: entry 0 is TL, entry 3 is TC and entry 7 is BR.
  std::vector<TPoint> HandlePositions() {
    std::vector<TPoint> positions;
    for (const char* name : kHandleNames) positions.push_back(GrabHandleAt(name));
    return positions;
  }

  // The pointer over Button1's page, at `point` of the page's client area.
  void MovePointerOnPage(TPoint point) { input.Move(*Form1->TabSheet1, point.x, point.y); }
};

TEST_F(GrabHandlesTest, EightBlackSquaresWaitInTheEditorsCornerUntilASelection) {
  // Runs parallel to kHandleNames. Opposite handles share a cursor, TL with BR and BL with TR for
  // example, so the table reads the same from both ends.
  const TCursor cursors[] = {crSizeNWSE, crSizeWE,   crSizeNESW, crSizeNS,
                             crSizeNS,   crSizeNESW, crSizeWE,   crSizeNWSE};
  OpenEditor();
  for (size_t slot = 0; slot < 8; ++slot) {
    const TPanel& handle = *Editor().GrabHandles[slot];
    EXPECT_EQ(handle.Name(), kHandleNames[slot]);
    EXPECT_EQ(handle.Cursor(), cursors[slot]) << kHandleNames[slot];
    EXPECT_EQ(BoundsOf(handle), (Bounds{0, 0, 4, 4})) << kHandleNames[slot];
    EXPECT_EQ(handle.Color(), clBlack) << kHandleNames[slot];
    EXPECT_EQ(handle.BevelOuter(), bvNone) << kHandleNames[slot];
    EXPECT_EQ(handle.Parent(), &Editor()) << kHandleNames[slot];
    EXPECT_EQ(handle.Owner(), &Editor()) << kHandleNames[slot];
  }
}

TEST_F(GrabHandlesTest, DraggingAHandleBeforeAnySelectionChangesNothing) {
  OpenEditor();
  input.Drag(GrabHandle("BR"), {2, 2}, {40, 30});
  input.Drag(GrabHandle("TL"), {1, 1}, {-40, -30}, mbRight);
  EXPECT_EQ(FocusComponent, nullptr);
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{0, 0}));
  EXPECT_EQ(GrabHandle("BR").Parent(), &Editor());
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

struct PlacementCase {
  const char* what;
  Bounds control;
  // TL, CL, BL, TC, BC, TR, CR, BR
  std::vector<TPoint> handles;
};

TEST_F(GrabHandlesTest, HandlesSitOnTheEdgesWithTheMiddleRowAndColumnNotShifted) {
  // A handle is 4 wide, so an edge handle starts 2 before its edge, while a middle one starts at
  // the half itself. For {10, 20, 75, 25} the columns are 10 - 2 = 8, 10 + 75 / 2 = 47 and 10 + 75
  // - 2 = 83, and the rows are 18, 20 + 12 = 32 and 43. In the last case INT_MIN - 2 and INT_MAX -
  // 1 + 2 stop at the ends of the range and do not wrap.
  const PlacementCase cases[] = {
      {"worked example",
       {10, 20, 75, 25},
       {{8, 18}, {8, 32}, {8, 43}, {47, 18}, {47, 43}, {83, 18}, {83, 32}, {83, 43}}},
      {"zero width",
       {10, 20, 0, 25},
       {{8, 18}, {8, 32}, {8, 43}, {10, 18}, {10, 43}, {8, 18}, {8, 32}, {8, 43}}},
      {"width -5: its half truncates to -2",
       {10, 20, -5, 25},
       {{8, 18}, {8, 32}, {8, 43}, {8, 18}, {8, 43}, {3, 18}, {3, 32}, {3, 43}}},
      {"odd width, negative odd height",
       {10, 20, 7, -7},
       {{8, 18}, {8, 17}, {8, 11}, {13, 18}, {13, 11}, {15, 18}, {15, 17}, {15, 11}}},
      {"beyond the parent's top-left corner",
       {-10, -20, 30, 31},
       {{-12, -22}, {-12, -5}, {-12, 9}, {5, -22}, {5, 9}, {18, -22}, {18, -5}, {18, 9}}},
      {"at the ends of the coordinate range",
       {INT_MAX - 1, INT_MIN, 4, 4},
       {{INT_MAX - 3, INT_MIN},
        {INT_MAX - 3, INT_MIN + 2},
        {INT_MAX - 3, INT_MIN + 2},
        {INT_MAX, INT_MIN},
        {INT_MAX, INT_MIN + 2},
        {INT_MAX, INT_MIN},
        {INT_MAX, INT_MIN + 2},
        {INT_MAX, INT_MIN + 2}}},
  };
  OpenEditor();
  ChooseForm("Form1");
  TButton& button1 = *Form1->Button1;
  for (const PlacementCase& c : cases) {
    // The bounds are set before the selection, so the placement that the selection makes already
    // sees them. Button1 is selected anew for each case.
    button1.SetBounds(c.control.left, c.control.top, c.control.width, c.control.height);
    SelectComponent("Button1");
    EXPECT_EQ(HandlePositions(), c.handles) << c.what;
    for (const char* name : kHandleNames) {
      EXPECT_EQ(BoundsOf(GrabHandle(name)).width, 4) << c.what << " " << name;
      EXPECT_EQ(BoundsOf(GrabHandle(name)).height, 4) << c.what << " " << name;
    }
  }
}

TEST_F(GrabHandlesTest, HandlesMoveToTheParentOfTheSelectedControl) {
  struct Case {
    const char* form;
    const char* control;
    // Looks both names up when called, so the expected parent is the control's current one. The
    // cast needs the named component to be a control.
    TWinControl* Parent() const {
      return static_cast<TControl*>(Application->FindComponent(form)->FindComponent(control))
          ->Parent();
    }
  };
  OpenEditor();
  for (const Case& c : {Case{"Form1", "Button1"}, Case{"Form1", "Label1"}, Case{"Form1", "Button2"},
                        Case{"ModifyConponentForm", "edComponentShift"},
                        Case{"ModifyConponentForm", "btnSave"}, Case{"Form1", "Memo1"}}) {
    ChooseForm(c.form);
    SelectComponent(c.control);
    for (const char* name : kHandleNames) {
      EXPECT_EQ(GrabHandle(name).Parent(), c.Parent()) << c.control << " " << name;
    }
  }
}

// The path must hold at least one point, because PrintTo and the test both read path.back().
struct ResizeCase {
  const char* handle;
  // Where the pointer goes, in the page's client area, move by move.
  std::vector<TPoint> path;
  Bounds bounds;
  TPoint handle_at;
};

// GoogleTest finds this overload by its argument type and prints a failing case with it, in place
// of the raw bytes of the struct.
void PrintTo(const ResizeCase& c, std::ostream* out) {
  const TPoint end = c.path.back();
  *out << c.handle << " to (" << end.x << ", " << end.y << ")";
}

class HandleResizeTest : public GrabHandlesTest,
                         public ::testing::WithParamInterface<ResizeCase> {};

// Button1 starts at (41, 41, 73 x 24): right edge 114, bottom edge 65.
TEST_P(HandleResizeTest, ThePointerBecomesTheDraggedEdge) {
  const ResizeCase& c = GetParam();
  SelectButton1();
  input.Press(GrabHandle(c.handle), mbLeft, 2, 2);
  // The points are in page coordinates, like Button1's bounds. With TL at (30, 35) the right and
  // bottom edges stay at 114 and 65, so the width becomes 114 - 30 = 84 and the height 65 - 35 =
  // 30.
  for (const TPoint point : c.path) MovePointerOnPage(point);
  EXPECT_EQ(BoundsOf(*Form1->Button1), c.bounds);
  EXPECT_EQ(GrabHandleAt(c.handle), c.handle_at);

  input.Release(*Form1->TabSheet1, mbLeft, c.path.back().x, c.path.back().y);
  // The release must end the drag: this further move, far from the edge, may change neither the
  // button nor the handle.
  MovePointerOnPage({0, 0});
  EXPECT_EQ(BoundsOf(*Form1->Button1), c.bounds);
  EXPECT_EQ(GrabHandleAt(c.handle), c.handle_at);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// Side handles ignore the other axis: CL at (30, 99) leaves top and height alone. In the BR case
// with three moves the last point alone decides the result, 100 - 41 = 59 by 50 - 41 = 9. A corner
// handle ends 2 before the pointer on both axes.
INSTANTIATE_TEST_SUITE_P(
    EachHandle, HandleResizeTest,
    ::testing::Values(ResizeCase{"TL", {{30, 35}}, {30, 35, 84, 30}, {28, 33}},
                      ResizeCase{"CL", {{30, 99}}, {30, 41, 84, 24}, {28, 53}},
                      ResizeCase{"BL", {{30, 70}}, {30, 41, 84, 29}, {28, 68}},
                      ResizeCase{"TC", {{99, 35}}, {41, 35, 73, 30}, {77, 33}},
                      ResizeCase{"BC", {{99, 70}}, {41, 41, 73, 29}, {77, 68}},
                      ResizeCase{"TR", {{120, 35}}, {41, 35, 79, 30}, {118, 33}},
                      ResizeCase{"CR", {{120, 0}}, {41, 41, 79, 24}, {118, 53}},
                      ResizeCase{"BR", {{120, 70}}, {41, 41, 79, 29}, {118, 68}},
                      ResizeCase{
                          "BR", {{120, 70}, {130, 90}, {100, 50}}, {41, 41, 59, 9}, {98, 48}},
                      ResizeCase{"TL", {{-20, -30}}, {-20, -30, 134, 95}, {-22, -32}}));

// A bottom or right edge dragged past the opposite one stops there at size 0; a top or left
// edge goes on with the pointer, taking the zero-sized control along.
INSTANTIATE_TEST_SUITE_P(
    Clamped, HandleResizeTest,
    ::testing::Values(ResizeCase{"BC", {{60, 30}, {60, 20}}, {41, 41, 73, 0}, {77, 39}},
                      ResizeCase{"TC", {{60, 80}, {60, 90}}, {41, 90, 73, 0}, {77, 88}},
                      ResizeCase{"CR", {{30, 50}, {20, 50}}, {41, 41, 0, 24}, {39, 53}},
                      ResizeCase{"CL", {{130, 50}, {140, 50}}, {140, 41, 0, 24}, {138, 53}},
                      ResizeCase{"BR", {{0, 0}}, {41, 41, 0, 0}, {39, 39}},
                      ResizeCase{"TL", {{130, 80}}, {130, 80, 0, 0}, {128, 78}},
                      ResizeCase{"BL", {{200, 10}}, {200, 41, 0, 0}, {198, 39}},
                      ResizeCase{"TR", {{0, 100}}, {41, 100, 0, 0}, {39, 98}}));

TEST_F(GrabHandlesTest, AllHandlesFollowAResize) {
  SelectButton1();
  input.Press(GrabHandle("BR"), mbLeft, 2, 2);
  MovePointerOnPage({120, 70});
  input.Release(*Form1->TabSheet1, mbLeft, 120, 70);
  // The button is now 79 x 29 at (41, 41), so the middle handles stand at 41 + 39 = 80 across and
  // 41 + 14 = 55 down. The right and bottom ones stand at 118 and 68.
  EXPECT_EQ(
      HandlePositions(),
      (std::vector<TPoint>{
          {39, 39}, {39, 55}, {39, 68}, {80, 39}, {80, 68}, {118, 39}, {118, 55}, {118, 68}}));
}

TEST_F(GrabHandlesTest, ThePressPointInsideTheHandleDoesNotCount) {
  SelectButton1();
  // Pressed at its top-left pixel, the handle's first move puts the edge at the pointer.
  input.Press(GrabHandle("BR"), mbLeft, 0, 0);
  // The pointer has not moved since the press, yet the edges jump to it. BR stands at (112, 63),
  // so the size becomes 112 - 41 = 71 by 63 - 41 = 22, 2 less each way.
  input.Move(GrabHandle("BR"), 0, 0);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 71, 22}));
  input.Release(GrabHandle("BR"), mbLeft, 0, 0);
}

using HandleDragOrderTest = Button1RecordingTest;

TEST_F(HandleDragOrderTest, ACornerChangesHeightAndTopBeforeWidthAndLeft) {
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Button1");
  // Drops what the recorder holds so far, so that the list below starts with the drag.
  Recorder().TakeChanges();
  input.Press(GrabHandle("TL"), mbLeft, 2, 2);
  input.Move(*Form1->TabSheet1, 30, 35);
  // One pointer move gives four separate changes: height 65 - 35 = 30, top 35, width 114 - 30 =
  // 84, left 30. Anything that watches the button sees the three states in between.
  EXPECT_EQ(Recorder().TakeBounds(),
            (std::vector<Bounds>{
                {41, 41, 73, 30}, {41, 35, 73, 30}, {41, 35, 84, 30}, {30, 35, 84, 30}}));
  input.Release(*Form1->TabSheet1, mbLeft, 30, 35);
}

TEST_F(GrabHandlesTest, MovingOverAHandleWithNoButtonHeldChangesNothing) {
  SelectButton1();
  const std::vector<TPoint> placed = HandlePositions();
  for (const char* name : kHandleNames) input.Move(GrabHandle(name), 1, 3);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
  EXPECT_EQ(HandlePositions(), placed);

  // Nor after a finished drag.
  input.Drag(GrabHandle("BR"), {2, 2}, {8, 7});
  // The drag's end point is in the coordinates the handle had at the press. With BR at (112, 63),
  // the point (8, 7) is (120, 70) on the page, which gives 79 x 29.
  const Bounds resized = BoundsOf(*Form1->Button1);
  EXPECT_EQ(resized, (Bounds{41, 41, 79, 29}));
  for (const char* name : kHandleNames) input.Move(GrabHandle(name), 0, 2);
  MovePointerOnPage({5, 5});
  EXPECT_EQ(BoundsOf(*Form1->Button1), resized);
}

class OtherButtonHandleDragTest : public GrabHandlesTest,
                                  public ::testing::WithParamInterface<TMouseButton> {};

TEST_P(OtherButtonHandleDragTest, ResizesLikeTheLeftButtonAndLeavesNoCapture) {
  SelectButton1();
  input.Press(GrabHandle("BR"), GetParam(), 2, 2);
  MovePointerOnPage({120, 70});
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 79, 29}));
  input.Release(*Form1->TabSheet1, GetParam(), 120, 70);
  // The release went to the page and not to the handle, and must still clear both the capture and
  // the editor's drag flag.
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_FALSE(Editor().HandleDragging);

  // A later left-button drag elsewhere reaches no handle.
  input.Press(*Form1->Memo1, mbLeft, 5, 5);
  input.Move(*Form1->Memo1, 60, 50);
  input.Release(*Form1->Memo1, mbLeft, 60, 50);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 79, 29}));
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{118, 68}));
  EXPECT_EQ(BoundsOf(*Form1->Memo1), (Bounds{176, 41, 217, 176}));
}

INSTANTIATE_TEST_SUITE_P(RightAndMiddle, OtherButtonHandleDragTest,
                         ::testing::Values(mbRight, mbMiddle));

TEST_F(GrabHandlesTest, NewHandlesOfASecondShowingJumpToTheSelectionAtTheNextPlacement) {
  SelectButton1();
  input.CloseForm(Editor());
  OpenEditor();
  ASSERT_EQ(FocusComponent, Form1->Button1);
  // The selection outlives the closed editor, but the new handles wait at the corner until
  // something places them.
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{0, 0}));
  input.Click(*Editor().RBBlod);
  // The click on a style button places them at the unchanged 73 x 24 button: 41 + 73 - 2 = 112 and
  // 41 + 24 - 2 = 63.
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{112, 63}));
  EXPECT_EQ(GrabHandle("BR").Parent(), Form1->TabSheet1);
}

TEST_F(GrabHandlesTest, ClosingTheEditorFreesTheHandlesWhereverTheyAre) {
  SelectButton1();
  // Counted while the eight handles are children of the page, hence the 8 fewer after the close.
  const int page_controls = Form1->TabSheet1->ControlCount();
  input.CloseForm(Editor());
  // The editor object is still there after its form has closed. Its handle pointers must be null
  // then, so that none refers to a freed panel.
  for (TPanel* handle : Editor().GrabHandles) EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(Form1->TabSheet1->ControlCount(), page_controls - 8);
  EXPECT_EQ(Editor().GrabHandleCount, 8);
}

}  // namespace
