/*
 * Drags Button1, or one of its handles, over the page and checks where it lands, which guide lines
 * show and how the drag ends. With Ctrl held, the edges and centre lines of the place the pointer
 * asks for are compared with those of the page and of Memo1, and the nearest line within four
 * pixels pulls the control to it. A test presses, moves and releases in that order, since a move
 * without a press drags nothing. Guides are checked twice, as the drag tool reports them in page
 * coordinates and as they are drawn over Form1.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "app/ProgramFixture.h"
#include "runtime/Application.h"
#include "runtime/Input.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

// Button1 starts at (41, 41, 73 x 24) on TabSheet1, whose client area is 456 x 249. Its one
// sibling, Memo1, stands at (176, 41, 217 x 176). The lines a drag of Button1 snaps to:
//   x: 0, 228, 456 (the page) and 176, 284, 393 (Memo1's left edge, centre, right edge)
//   y: 0, 124, 249 (the page) and 41, 129, 217 (Memo1's top edge, centre, bottom edge)
constexpr Bounds kButton1{41, 41, 73, 24};
// The client size of TabSheet1, and so the length of the guides: a vertical one is as high as the
// page, a horizontal one as wide.
constexpr int kPageWidth = 456;
constexpr int kPageHeight = 249;

// Where the guides stand: the x of the vertical one, the y of the horizontal one; none when
// hidden.
struct GuidesAt {
  // A default GuidesAt, written {} in the cases, means that both guides are hidden.
  std::optional<int> x;
  std::optional<int> y;
};

class AlignmentGuidesTest : public ProgramTest {
 protected:
  // The base set-up has to run first. Selecting Button1 gives it the grab handles that the handle
  // drags press.
  void SetUp() override {
    ProgramTest::SetUp();
    SelectOnForm1("Button1");
  }

  std::optional<Bounds> VerticalGuide() { return Tools().Drag().Guides().VerticalGuide(); }
  std::optional<Bounds> HorizontalGuide() { return Tools().Drag().Guides().HorizontalGuide(); }
  std::vector<Mark> DrawnGuides() { return MarksOver(*Form1, MarkGroup::Guides); }

  // Presses Button1 at (10, 5); MoveButton1By then moves the pointer by `travel` from there,
  // over Button1 wherever it stands.
  void PressButton1(TShiftState shift = 0) {
    // Kept in screen coordinates, because Button1 moves during the drag and the same client point
    // would then mean another place on the screen.
    press_point_ = Form1->Button1->ClientToScreen(kGrabbed);
    input.Press(*Form1->Button1, mbLeft, kGrabbed.x, kGrabbed.y, shift);
  }
  void MoveButton1By(TPoint travel, TShiftState shift = 0) {
    const TPoint pointer{press_point_.x + travel.x, press_point_.y + travel.y};
    // Converted anew for each move, from where Button1 stands now. Travel is therefore counted
    // from the press, not from the previous move, and repeating a travel puts the pointer at the
    // same screen point.
    const TPoint over_button = Form1->Button1->ScreenToClient(pointer);
    input.Move(*Form1->Button1, over_button.x, over_button.y, shift);
  }
  void ReleaseButton1() { input.Release(*Form1->Button1, mbLeft, kGrabbed.x, kGrabbed.y); }

  // Checks where the guides stand on the page, and that they are drawn there over the form.
  void ExpectGuidesAt(const GuidesAt& at, const std::string& what) {
    EXPECT_EQ(VerticalGuide().has_value(), at.x.has_value()) << what;
    EXPECT_EQ(HorizontalGuide().has_value(), at.y.has_value()) << what;
    // The tool gives guides relative to the page while marks are drawn on the form, so the page's
    // offset is added to the drawn ones.
    const Bounds page = BoundsOnForm(*Form1->TabSheet1);
    std::vector<Bounds> drawn;
    if (at.x) {
      EXPECT_EQ(VerticalGuide(), (Bounds{*at.x, 0, 1, kPageHeight})) << what;
      drawn.push_back({page.left + *at.x, page.top, 1, kPageHeight});
    }
    if (at.y) {
      EXPECT_EQ(HorizontalGuide(), (Bounds{0, *at.y, kPageWidth, 1})) << what;
      drawn.push_back({page.left, page.top + *at.y, kPageWidth, 1});
    }
    std::vector<Bounds> marks;
    for (const Mark& mark : DrawnGuides()) marks.push_back(mark.bounds);
    // Compares the lists in order, the vertical guide before the horizontal one, so a surplus or
    // missing mark fails too.
    EXPECT_EQ(marks, drawn) << what;
  }
  void ExpectGuidesGone(const std::string& what) {
    EXPECT_FALSE(VerticalGuide()) << what;
    EXPECT_FALSE(HorizontalGuide()) << what;
    EXPECT_THAT(DrawnGuides(), ::testing::IsEmpty()) << what;
  }

 private:
  static constexpr TPoint kGrabbed{10, 5};
  TPoint press_point_;
};

// The travel says where the pointer goes, the bounds where the control ends up; they differ by the
// snap. A travel of 60 asks for left 101, and snapping gives 103.
struct MoveCase {
  const char* what;
  TPoint travel;  // of the pointer from the press
  Bounds bounds;  // of Button1 after the move
  GuidesAt guides;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }

class SnapMoveTest : public AlignmentGuidesTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SnapMoveTest, WithCtrlAnEdgeOrCentreWithinFourPixelsSnapsAndTheGuideShowsUntilTheRelease) {
  const MoveCase& c = GetParam();
  PressButton1();
  MoveButton1By(c.travel, ssCtrl);
  EXPECT_EQ(BoundsOf(*Form1->Button1), c.bounds);
  // The handles follow the snapped bounds during the drag, 2 pixels outside the corner.
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{c.bounds.left - 2, c.bounds.top - 2}));
  ExpectGuidesAt(c.guides, c.what);

  // The release comes without Ctrl and must still leave the control at its snapped place.
  ReleaseButton1();
  EXPECT_EQ(BoundsOf(*Form1->Button1), c.bounds);
  ExpectGuidesGone(c.what);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// Travel 58 puts the right edge at 41 + 58 + 73 = 172, 4 short of 176, so it snaps; 57 gives 171,
// 5 short, and does not. The axes snap independently: with travel (210, 78) the centre is at (287,
// 131) and goes to (284, 129). With travel y 85 the top is at 126, between 124 and 129, and the
// nearer line wins. A guide for the page's bottom, 249, is drawn at 248 to stay inside the page.
INSTANTIATE_TEST_SUITE_P(
    SiblingsAndPage, SnapMoveTest,
    ::testing::Values(
        MoveCase{"right edge 2 px short of Memo1's left edge",
                 {60, 39},
                 {103, 80, 73, 24},
                 {176, std::nullopt}},
        MoveCase{"right edge 4 px short of Memo1's left edge",
                 {58, 39},
                 {103, 80, 73, 24},
                 {176, std::nullopt}},
        MoveCase{
            "right edge 5 px short of Memo1's left edge: no snap", {57, 39}, {98, 80, 73, 24}, {}},
        MoveCase{"centre lines 3 and 2 px off Memo1's centre lines",
                 {210, 78},
                 {248, 117, 73, 24},
                 {284, 129}},
        MoveCase{"left edge 3 px right of the page's left edge",
                 {-38, 39},
                 {0, 80, 73, 24},
                 {0, std::nullopt}},
        MoveCase{"bottom edge 2 px above the page's bottom, its guide on the last row",
                 {49, 182},
                 {90, 225, 73, 24},
                 {std::nullopt, kPageHeight - 1}},
        MoveCase{
            "top edge 3 px below Memo1's top edge", {49, 3}, {90, 41, 73, 24}, {std::nullopt, 41}},
        MoveCase{"top edge 2 px below the page's centre line and 3 px above Memo1's",
                 {49, 85},
                 {90, 124, 73, 24},
                 {std::nullopt, 124}},
        // Button1's own handles and its old place are no lines to snap to.
        MoveCase{"3 px right of where it was", {3, 0}, {44, 41, 73, 24}, {std::nullopt, 41}}));

// All three moves go to the same point and differ only in Ctrl, so each result comes from the key
// held at that move.
TEST_F(AlignmentGuidesTest, SnappingLastsWhileCtrlIsHeld) {
  PressButton1();
  MoveButton1By({60, 39});
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{101, 80, 73, 24}));
  ExpectGuidesAt({}, "without Ctrl");
  // Ctrl pressed in the middle of the drag: the control snaps.
  MoveButton1By({60, 39}, ssCtrl);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{103, 80, 73, 24}));
  ExpectGuidesAt({176, std::nullopt}, "with Ctrl");
  // Ctrl let go: the next move, even to the same point, goes where the pointer takes it.
  MoveButton1By({60, 39});
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{101, 80, 73, 24}));
  ExpectGuidesAt({}, "Ctrl let go");
  ReleaseButton1();
}

// Each step is worked out from the pointer, not from the snapped place: travel 80 gives 41 + 80 =
// 121. Had the earlier 2-pixel pull been carried along, it would be 123.
TEST_F(AlignmentGuidesTest, ASnapDoesNotBuildUpOverTheStepsOfADrag) {
  PressButton1();
  MoveButton1By({60, 39}, ssCtrl);
  ASSERT_EQ(BoundsOf(*Form1->Button1), (Bounds{103, 80, 73, 24}));
  // Out of reach of every line, the grabbed point is under the pointer again.
  MoveButton1By({80, 39}, ssCtrl);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{121, 80, 73, 24}));
  ExpectGuidesAt({}, "out of reach");
  MoveButton1By({0, 0}, ssCtrl);
  EXPECT_EQ(BoundsOf(*Form1->Button1), kButton1);
  ReleaseButton1();
}

// The same travel snaps to 103 while Memo1 is visible; here the control stays at the unsnapped
// 101.
TEST_F(AlignmentGuidesTest, AHiddenSiblingIsNoLineToSnapTo) {
  Form1->Memo1->SetVisible(false);
  PressButton1();
  MoveButton1By({60, 39}, ssCtrl);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{101, 80, 73, 24}));
  ExpectGuidesAt({}, "Memo1 hidden");
  ReleaseButton1();
}

TEST_F(AlignmentGuidesTest, UndoTakesBackASnappedDragAsOneStep) {
  PressButton1();
  // An unsnapped stop on the way, which must not become an undo step of its own.
  MoveButton1By({30, 10}, ssCtrl);
  MoveButton1By({60, 39}, ssCtrl);
  ReleaseButton1();
  const Bounds snapped{103, 80, 73, 24};
  ASSERT_EQ(BoundsOf(*Form1->Button1), snapped);
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), kButton1);
  Redo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), snapped);
  Undo();
  // One Undo more than there were drags: Button1 has to stay where it started.
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), kButton1);
  ExpectGuidesGone("after undo and redo");
}

// Every way a drag can end without a release ends it: the control stays where the last move put
// it, the guides go, the drag is one undo step, and moves without a new press drag nothing.
struct DragEndCase {
  const char* what;
  // True pulls the handle on the right edge, false drags the control itself.
  bool handle_drag;
  std::function<void(TModifyConponentForm& editor, headless::InputDriver& input)> end;
};

void PrintTo(const DragEndCase& c, std::ostream* out) {
  *out << c.what << (c.handle_drag ? " (handle)" : " (control)");
}

class DragEndTest : public AlignmentGuidesTest,
                    public ::testing::WithParamInterface<DragEndCase> {};

TEST_P(DragEndTest, EndsTheDragItsGuidesAndItsUndoStep) {
  const DragEndCase& c = GetParam();
  Bounds moved{103, 80, 73, 24};
  if (c.handle_drag) {
    // Presses the centre of the 4 x 4 handle. Moving to x 173 brings the right edge within 3
    // pixels of 176, so the width becomes 176 - 41 = 135.
    input.Press(GrabHandle("CR"), mbLeft, 2, 2, ssCtrl);
    input.Move(*Form1->TabSheet1, 173, 99, ssCtrl);
    moved = {41, 41, 135, 24};
  } else {
    PressButton1(ssCtrl);
    MoveButton1By({60, 39}, ssCtrl);
  }
  ASSERT_EQ(BoundsOf(*Form1->Button1), moved);
  // Makes sure a guide is showing before the drag ends; otherwise finding none afterwards would
  // prove nothing.
  ASSERT_TRUE(VerticalGuide());

  c.end(Editor(), input);
  EXPECT_FALSE(Editor().TargetDragging);
  EXPECT_FALSE(Editor().HandleDragging);
  EXPECT_EQ(BoundsOf(*Form1->Button1), moved);
  ExpectGuidesGone(c.what);

  // The user lets go somewhere, then moves over the control without pressing it again.
  Form1->Show();
  input.Release(*Form1->TabSheet1, mbLeft, 300, 200);
  input.Move(*Form1->TabSheet1, 300, 200, ssCtrl);
  input.Move(*Form1->Button1, 30, 20, ssCtrl);
  EXPECT_EQ(BoundsOf(*Form1->Button1), moved) << "no drag without a new press";

  // Undo needs the editor. Where the ending closed it, a click on Button2 has to bring it back
  // first.
  if (!Editor().Visible()) input.Click(*Form1->Button2);
  ASSERT_TRUE(Editor().Visible());
  ExpectGuidesGone(c.what);
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), kButton1) << "the drag was one step";
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// The key must report that it was handled; with no drag going on, the same key reports false and
// passes through.
void PressEscape(TModifyConponentForm&, headless::InputDriver& input) {
  EXPECT_TRUE(input.PressKey(VK_ESCAPE));
}
void CloseEditor(TModifyConponentForm& editor, headless::InputDriver& input) {
  input.CloseForm(editor);
}
void LoseCapture(TModifyConponentForm&, headless::InputDriver&) { DispatchCaptureLost(); }
void HideForm1(TModifyConponentForm&, headless::InputDriver&) { Form1->Hide(); }

INSTANTIATE_TEST_SUITE_P(EveryEnding, DragEndTest,
                         ::testing::Values(DragEndCase{"Escape", false, PressEscape},
                                           DragEndCase{"Escape", true, PressEscape},
                                           DragEndCase{"the editor closed", false, CloseEditor},
                                           DragEndCase{"the editor closed", true, CloseEditor},
                                           DragEndCase{"the press lost", false, LoseCapture},
                                           DragEndCase{"the press lost", true, LoseCapture},
                                           DragEndCase{"Form1 hidden", false, HideForm1},
                                           DragEndCase{"Form1 hidden", true, HideForm1}));

TEST_F(AlignmentGuidesTest, EscapeWithoutADragIsLeftToTheFocusedControl) {
  EXPECT_FALSE(input.PressKey(VK_ESCAPE));
}

// For a handle the pointer gives the new place of the edges it moves, in page coordinates, rather
// than a travel.
struct HandleCase {
  const char* what;
  const char* handle;
  TPoint pointer;  // on the page, where the moved edges go
  TShiftState shift;
  Bounds bounds;
  GuidesAt guides;
};

void PrintTo(const HandleCase& c, std::ostream* out) { *out << c.what; }

class SnapHandleTest : public AlignmentGuidesTest,
                       public ::testing::WithParamInterface<HandleCase> {};

// Edges the handle does not move stay fixed and take no part in snapping. Pulling BC to (175, 122)
// moves only the bottom, to 124, giving height 124 - 41 = 83, although x 175 is 1 pixel from
// Memo1's left edge. Pulling TL to (2, 38) snaps to (0, 41) and keeps the right edge at 114, so
// the width becomes 114.
TEST_P(SnapHandleTest, WithCtrlOnlyTheEdgesTheHandleMovesSnap) {
  const HandleCase& c = GetParam();
  input.Press(GrabHandle(c.handle), mbLeft, 2, 2, c.shift);
  input.Move(*Form1->TabSheet1, c.pointer.x, c.pointer.y, c.shift);
  EXPECT_EQ(BoundsOf(*Form1->Button1), c.bounds);
  ExpectGuidesAt(c.guides, c.what);

  input.Release(*Form1->TabSheet1, mbLeft, c.pointer.x, c.pointer.y, c.shift);
  EXPECT_EQ(BoundsOf(*Form1->Button1), c.bounds);
  ExpectGuidesGone(c.what);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EdgesOfTheHandle, SnapHandleTest,
    ::testing::Values(
        HandleCase{"right edge to Memo1's left edge",
                   "CR",
                   {173, 99},
                   ssCtrl,
                   {41, 41, 135, 24},
                   {176, std::nullopt}},
        HandleCase{"right edge without Ctrl", "CR", {173, 99}, 0, {41, 41, 132, 24}, {}},
        HandleCase{"bottom edge to the page's centre line, the pointer's x near Memo1 unused",
                   "BC",
                   {175, 122},
                   ssCtrl,
                   {41, 41, 73, 83},
                   {std::nullopt, 124}},
        HandleCase{"top-left corner to the page's left edge and Memo1's top",
                   "TL",
                   {2, 38},
                   ssCtrl,
                   {0, 41, 114, 24},
                   {0, 41}},
        HandleCase{"bottom-right corner 5 px from every line",
                   "BR",
                   {171, 70},
                   ssCtrl,
                   {41, 41, 130, 29},
                   {}}));

TEST_F(AlignmentGuidesTest, TheGuidesBelongToNoFormAndNoFileSeesThem) {
  const int editor_components = Editor().ComponentCount();
  const std::filesystem::path layout_file = Directory() / "ComStyle.cs";
  const std::filesystem::path language_file = Directory() / "LanguageJ.ini";
  // Counts lines instead of comparing contents: the drag changes Button1's position, so values may
  // differ, but a guide saved as a component would add lines.
  const auto line_count = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::count(std::istreambuf_iterator<char>(in), {}, '\n');
  };
  // Mid-drag the pressed button holds the mouse, so Save and the export are called directly.
  const auto save_both = [&] {
    Editor().btnSaveClick(Editor().btnSave);
    Editor().btnSaveMouseDown(Editor().btnSave, mbRight, 0, 10, 10);
  };
  // Saves once before the drag to get the counts and the component number without guides.
  save_both();
  const auto layout_lines = line_count(layout_file);
  const auto language_lines = line_count(language_file);

  PressButton1();
  // This travel snaps on both axes, so both guides exist while the files are written.
  MoveButton1By({210, 78}, ssCtrl);
  ASSERT_TRUE(VerticalGuide());
  ASSERT_TRUE(HorizontalGuide());
  EXPECT_EQ(DrawnGuides().size(), 2u);
  EXPECT_EQ(Editor().ComponentCount(), editor_components);
  save_both();
  EXPECT_EQ(line_count(layout_file), layout_lines);
  EXPECT_EQ(line_count(language_file), language_lines);
  ReleaseButton1();
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

}  // namespace
