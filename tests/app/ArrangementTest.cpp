/*
 * Checks the arithmetic that aligns, resizes and spaces out controls, first as a plain function
 * over rectangles and then through the running editor. The parameterised tests compare the whole
 * list that Arranged returns, so controls that must stay put are checked as well. The editor tests
 * place and select three labels, press the keys or call the command object, and read the labels'
 * bounds back. The test of the keys takes its expected bounds from Arranged itself, so the tables
 * are what pin the formulas, while that test pins the keys, undo steps and handles.
 */
#include <climits>
#include <ostream>
#include <vector>

#include "app/ProgramFixture.h"
#include "editor/commands/Arrangement.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

using enum ArrangeCommand;

// Bounds are written left, top, width, height: {10, 20, 30, 40} has its right edge at 40 and its
// bottom edge at 60.
struct ArrangeCase {
  const char* what;
  ArrangeCommand command;
  std::vector<Bounds> before;  // the focused control last
  // In the same order as before, never sorted by position, so each control can be matched with its
  // new bounds by index.
  std::vector<Bounds> after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArrangeCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const ArrangeCase& c, std::ostream* out) { *out << c.what; }

// Two controls and the focused one at (100, 60, 40 x 20): right edge 140, bottom edge 80,
// centre (120, 70).
const std::vector<Bounds> kThree{{10, 20, 30, 40}, {50, 5, 21, 11}, {100, 60, 40, 20}};

// Holds no state of its own; it lets both tables below run through the one test body.
class ArrangedTest : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangedTest, GivesTheNewBoundsInTheGivenOrder) {
  const ArrangeCase& c = GetParam();
  // The last index is the focused control. A case needs at least one rectangle, because size() - 1
  // on an empty list would wrap round to the largest size_t.
  EXPECT_EQ(Arranged(c.command, c.before, c.before.size() - 1), c.after);
}

// The focused control is the model and keeps its bounds; the others take one edge, centre or size
// from it. With its right edge at 140, widths 30 and 21 give lefts 110 and 119; with its centre at
// 120, they give 120 - 15 = 105 and 120 - 10 = 110. In the saturation case the edge is INT_MAX and
// the width -5, so the exact left would be INT_MAX + 5, and INT_MAX is expected instead. With a
// single control the list comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    AlignAndSize, ArrangedTest,
    ::testing::Values(
        ArrangeCase{"left edges",
                    AlignLeftEdges,
                    kThree,
                    {{100, 20, 30, 40}, {100, 5, 21, 11}, {100, 60, 40, 20}}},
        ArrangeCase{"right edges",
                    AlignRightEdges,
                    kThree,
                    {{110, 20, 30, 40}, {119, 5, 21, 11}, {100, 60, 40, 20}}},
        ArrangeCase{"top edges",
                    AlignTopEdges,
                    kThree,
                    {{10, 60, 30, 40}, {50, 60, 21, 11}, {100, 60, 40, 20}}},
        ArrangeCase{"bottom edges",
                    AlignBottomEdges,
                    kThree,
                    {{10, 40, 30, 40}, {50, 69, 21, 11}, {100, 60, 40, 20}}},
        // An odd width's half is truncated: 21 / 2 = 10.
        ArrangeCase{"centres on a vertical line",
                    AlignCentresOnVerticalLine,
                    kThree,
                    {{105, 20, 30, 40}, {110, 5, 21, 11}, {100, 60, 40, 20}}},
        ArrangeCase{"centres on a horizontal line",
                    AlignCentresOnHorizontalLine,
                    kThree,
                    {{10, 50, 30, 40}, {50, 65, 21, 11}, {100, 60, 40, 20}}},
        ArrangeCase{"same width",
                    MakeSameWidth,
                    kThree,
                    {{10, 20, 40, 40}, {50, 5, 40, 11}, {100, 60, 40, 20}}},
        ArrangeCase{"same height",
                    MakeSameHeight,
                    kThree,
                    {{10, 20, 30, 20}, {50, 5, 21, 20}, {100, 60, 40, 20}}},
        // The focused centre is -10 + -5 / 2 = -12 (the half truncated toward zero); 7 / 2 = 3.
        ArrangeCase{"centres with negative coordinates and a negative width",
                    AlignCentresOnVerticalLine,
                    {{3, 0, 7, 1}, {-10, -7, -5, 3}},
                    {{-15, 0, 7, 1}, {-10, -7, -5, 3}}},
        ArrangeCase{"left of the focused control in the middle of the list",
                    AlignLeftEdges,
                    {{-30, -40, 5, 5}, {-8, 2, 5, 5}},
                    {{-8, -40, 5, 5}, {-8, 2, 5, 5}}},
        ArrangeCase{"a right edge past the end of int saturates",
                    AlignRightEdges,
                    {{0, 0, -5, 1}, {INT_MAX - 10, 0, 10, 1}},
                    {{INT_MAX, 0, -5, 1}, {INT_MAX - 10, 0, 10, 1}}},
        ArrangeCase{"one control is too few", AlignLeftEdges, {{1, 2, 3, 4}}, {{1, 2, 3, 4}}}));

// Spacing orders the controls by Left or Top, keeps the first and last of that order and moves
// those between, so here the focus is no anchor. In the case with negative coordinates the focused
// control is the middle one: from -40 to -5 there are 35 pixels, less its width 20 leaves 15,
// split into gaps of 8 and 7, which puts it at -40 + 8 = -32. Fewer than three controls leave
// nothing between the ends, and the list stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Distribute, ArrangedTest,
    ::testing::Values(ArrangeCase{"even gaps",
                                  DistributeAcross,
                                  {{0, 0, 10, 10}, {13, 7, 10, 10}, {50, 3, 10, 10}},
                                  {{0, 0, 10, 10}, {25, 7, 10, 10}, {50, 3, 10, 10}}},
                      // 41 - 10 - 20 = 11 pixels over three gaps: 4, 4, 3.
                      ArrangeCase{"uneven gaps, the first ones wider, in any given order",
                                  DistributeAcross,
                                  {{0, 0, 10, 1}, {30, 0, 10, 1}, {15, 0, 10, 1}, {41, 0, 10, 1}},
                                  {{0, 0, 10, 1}, {28, 0, 10, 1}, {14, 0, 10, 1}, {41, 0, 10, 1}}},
                      ArrangeCase{"negative coordinates",
                                  DistributeAcross,
                                  {{-50, 0, 10, 1}, {-5, 0, 10, 1}, {-30, 0, 20, 1}},
                                  {{-50, 0, 10, 1}, {-5, 0, 10, 1}, {-32, 0, 20, 1}}},
                      // -29 pixels over two gaps: -14 and -15.
                      ArrangeCase{"overlapping controls get negative gaps",
                                  DistributeAcross,
                                  {{0, 0, 20, 1}, {1, 0, 20, 1}, {11, 0, 20, 1}},
                                  {{0, 0, 20, 1}, {6, 0, 20, 1}, {11, 0, 20, 1}}},
                      // The gaps run from the wide control's right edge: -42, then -43.
                      ArrangeCase{"the last by Left stays even when another reaches further",
                                  DistributeAcross,
                                  {{0, 0, 100, 1}, {10, 0, 5, 1}, {20, 0, 5, 1}},
                                  {{0, 0, 100, 1}, {58, 0, 5, 1}, {20, 0, 5, 1}}},
                      ArrangeCase{"down, by Top",
                                  DistributeDown,
                                  {{0, 40, 10, 10}, {9, 0, 10, 10}, {3, 12, 10, 12}},
                                  {{0, 40, 10, 10}, {9, 0, 10, 10}, {3, 19, 10, 12}}},
                      ArrangeCase{"two controls are too few",
                                  DistributeDown,
                                  {{0, 40, 10, 10}, {9, 0, 10, 10}},
                                  {{0, 40, 10, 10}, {9, 0, 10, 10}}}));

// The editor applies the commands to the selection: Label1 and Label2, then Label5 focused, all
// on Panel1, placed apart first so that every command changes something.
class ArrangeEditorTest : public ProgramTest {
 protected:
  // An override replaces the base SetUp, so that one has to be called first. The bounds are set
  // before the selection is made, and Label5 is added last because the last control selected has
  // the focus.
  void SetUp() override {
    ProgramTest::SetUp();
    OpenEditor();
    ChooseForm("Form1");
    Form1->Label1->SetBounds(10, 20, 30, 12);
    Form1->Label2->SetBounds(60, 70, 50, 14);
    Form1->Label5->SetBounds(104, 32, 41, 16);
    SelectComponent("Label1");
    SelectComponent("Label2", mbLeft, ssCtrl);
    SelectComponent("Label5", mbLeft, ssCtrl);
  }

  // The order matches the order of selection, so index 2 is the focused Label5, as the calls to
  // Arranged below assume.
  static std::vector<Bounds> LabelBounds() {
    return {BoundsOf(*Form1->Label1), BoundsOf(*Form1->Label2), BoundsOf(*Form1->Label5)};
  }
};

// A letter pressed with Ctrl+Shift and the command it must run.
struct KeyCase {
  TKey letter;
  ArrangeCommand command;
};

// Each round goes through key, undo, redo and undo again, checking the bounds after the first
// three, so one key press must be exactly one step in both directions.
TEST_F(ArrangeEditorTest, EachKeyArrangesTheSelectionAsOneStepAndTheHandlesFollow) {
  const KeyCase cases[] = {
      {'L', AlignLeftEdges},
      {'R', AlignRightEdges},
      {'T', AlignTopEdges},
      {'B', AlignBottomEdges},
      {'V', AlignCentresOnVerticalLine},
      {'M', AlignCentresOnHorizontalLine},
      {'W', MakeSameWidth},
      {'H', MakeSameHeight},
      {'A', DistributeAcross},
      {'D', DistributeDown},
  };
  // Taken once for all rounds, which is sound only because each round ends by undoing its change.
  const std::vector<Bounds> original = LabelBounds();
  for (const KeyCase& c : cases) {
    const std::vector<Bounds> expected = Arranged(c.command, original, 2);
    // If a command left these bounds alone, the checks below would pass even with a dead key, so
    // such a layout stops the test.
    ASSERT_NE(expected, original) << c.letter;
    EXPECT_TRUE(input.PressKey(c.letter, ssCtrl | ssShift)) << c.letter;
    EXPECT_EQ(LabelBounds(), expected) << c.letter;
    // Computed from the expected bounds and not the original ones, since the focused label can
    // move too: spacing down orders the tops 20, 32 and 70 and shifts Label5 from 32 to 43.
    EXPECT_EQ(GrabHandleAt("TL"), (TPoint{expected[2].left - 2, expected[2].top - 2}));
    // Label2's top-left hollow handle, from Label2's left edge on the form.
    const auto label2_handle_offset = [&] {
      const std::vector<Mark> squares = MarksOver(*Form1, MarkGroup::HollowHandles);
      // Eight squares for each of the two selected labels without the focus, Label1's first, so
      // index 8 starts Label2's. EXPECT_EQ does not stop the lambda, hence the size check before
      // indexing; the 0 it falls back to fails the comparison with -2.
      EXPECT_EQ(squares.size(), 16u);
      return squares.size() > 8 ? squares[8].bounds.left - BoundsOnForm(*Form1->Label2).left : 0;
    };
    // Measured relative to the label, the offset is the same wherever the label goes, so it can be
    // checked after the command and again after the undo.
    EXPECT_EQ(label2_handle_offset(), -2) << c.letter;
    Undo();
    EXPECT_EQ(LabelBounds(), original) << c.letter;
    EXPECT_EQ(label2_handle_offset(), -2) << c.letter;
    Redo();
    EXPECT_EQ(LabelBounds(), expected) << c.letter;
    // Puts the labels back for the next key.
    Undo();
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// Two commands, one undo: only the left alignment is taken back. The tops stay at Label5's 32
// while the lefts are again 10, 60 and 104.
TEST_F(ArrangeEditorTest, ArrangeIsOneStepOverAllTheSelection) {
  Tools().Arrange().Arrange(AlignTopEdges);
  Tools().Arrange().Arrange(AlignLeftEdges);
  Undo();
  EXPECT_EQ(LabelBounds(),
            (std::vector<Bounds>{{10, 32, 30, 12}, {60, 32, 50, 14}, {104, 32, 41, 16}}));
}

// Aligning and sizing need two controls, spacing needs three, and all of them must share one
// parent. Three controls over two parents are refused even though two of them share Panel1.
TEST_F(ArrangeEditorTest, CanArrangeNeedsEnoughControlsOnOneParent) {
  struct Case {
    const char* what;
    std::vector<const char*> selection;  // the first selected plainly, the rest with Ctrl
    bool align;
    bool distribute;
  };
  const Case cases[] = {
      {"one control", {"Label1"}, false, false},
      {"two on one panel", {"Label1", "Label2"}, true, false},
      {"three on one panel", {"Label1", "Label2", "Label3"}, true, true},
      {"three across two parents", {"Label1", "Label2", "Button1"}, false, false},
      {"two across two parents", {"Button1", "Label1"}, false, false},
  };
  for (const Case& c : cases) {
    // A plain selection replaces the one left by the previous case; the Ctrl selections then add
    // to it.
    SelectComponent(c.selection.front());
    for (std::size_t i = 1; i < c.selection.size(); ++i) {
      SelectComponent(c.selection[i], mbLeft, ssCtrl);
    }
    for (const ArrangeCommand command : {AlignLeftEdges, MakeSameHeight}) {
      EXPECT_EQ(Tools().Arrange().CanArrange(command), c.align) << c.what;
    }
    for (const ArrangeCommand command : {DistributeAcross, DistributeDown}) {
      EXPECT_EQ(Tools().Arrange().CanArrange(command), c.distribute) << c.what;
    }
  }
}

// Where the command cannot run, its key is not the editor's: the focused widget keeps it.
TEST_F(ArrangeEditorTest, AKeyThatCannotArrangeIsLeftToTheFocusedControl) {
  // Label1 and Button1 have different parents, so no command can run; the three letters stand for
  // aligning, sizing and spacing.
  SelectComponent("Label1");
  SelectComponent("Button1", mbLeft, ssCtrl);
  const Bounds label1 = BoundsOf(*Form1->Label1);
  for (const TKey letter : {TKey{'L'}, TKey{'W'}, TKey{'A'}}) {
    EXPECT_FALSE(input.PressKey(letter, ssCtrl | ssShift)) << letter;
  }
  // Two labels on one panel are too few for D but enough for T. Label2 has the focus, so Label1
  // takes its top, 70, and keeps its left and size.
  SelectComponent("Label1");
  SelectComponent("Label2", mbLeft, ssCtrl);
  EXPECT_FALSE(input.PressKey('D', ssCtrl | ssShift));
  EXPECT_TRUE(input.PressKey('T', ssCtrl | ssShift));
  EXPECT_EQ(BoundsOf(*Form1->Label1), (Bounds{label1.left, 70, label1.width, label1.height}));

  input.CloseForm(Editor());
  EXPECT_FALSE(input.PressKey('T', ssCtrl | ssShift)) << "the keys are the editor's while it shows";
}

}  // namespace
