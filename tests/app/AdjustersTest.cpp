/*
 * Works the editor's arrows, style buttons and size box by clicks and typing, then reads what
 * became of the component on Form1. A test first selects a component, or leaves the selection
 * empty on purpose, because the adjusters act on whatever is selected. Results are read in three
 * places: the component's bounds and font, the positions of the grab handles, and the message
 * boxes shown. Boxes collect until they are taken, so the loops take them after each action and
 * every comparison sees only its own.
 */
#include <climits>

#include "app/ProgramFixture.h"

using namespace formlib;
using formlib::headless::BoxKind;
using formlib::headless::ShownBox;
using ::testing::IsEmpty;

namespace {

const char kSelectFirst[] = "Please select object !!!";

// The helpers reach into the open editor, so each test calls SelectButton1 or OpenEditor before it
// uses them.
class AdjustersTest : public ProgramTest {
 protected:
  void SelectButton1() {
    OpenEditor();
    ChooseForm("Form1");
    SelectComponent("Button1");
  }

  // Takes the step as text, not as a number, so that tests can also type what is no integer.
  void SetStep(std::string_view step) { input.TypeText(*Editor().edComponentShift, step); }
  // Picks the entry by its text, so the tests do not depend on its place in the list. A failed
  // ASSERT_GE returns from this helper only; the calling test runs on.
  void ChooseSize(std::string_view size) {
    const int index = Editor().CBSize->Items().IndexOf(size);
    ASSERT_GE(index, 0) << size;
    input.ChooseItem(*Editor().CBSize, index);
  }
  // Finds the arrow by its component name, which lets the case tables hold plain strings.
  TSpeedButton& Arrow(std::string_view name) {
    return headless::InputDriver::ControlAs<TSpeedButton>(Editor(), name);
  }
  TRadioButton& StyleButton(std::string_view name) {
    return headless::InputDriver::ControlAs<TRadioButton>(Editor(), name);
  }

  // Comparing a whole ShownBox checks the kind of the box as well as its text; TakeMessages gives
  // the texts alone.
  static ShownBox Error(std::string text) { return {BoxKind::Error, std::move(text)}; }
};

struct ArrowCase {
  const char* arrow;
  // True clicks RBSizeChange first; false relies on moving being the editor's starting mode.
  bool size_mode;
  const char* step;
  Bounds bounds;  // of Button1, which starts at (41, 41, 73 x 24)
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter, for
// example: btnComponentUp moving by "5".
void PrintTo(const ArrowCase& c, std::ostream* out) {
  *out << c.arrow << (c.size_mode ? " resizing" : " moving") << " by \"" << c.step << "\"";
}

class ArrowTest : public AdjustersTest, public ::testing::WithParamInterface<ArrowCase> {};

// Each case gets a newly selected Button1 and a single click, so the expected bounds follow from
// the starting bounds and the step alone. The last check makes sure that odd steps, such as zero
// or negative ones, are accepted without a message.
TEST_P(ArrowTest, ChangesOnePropertyByTheStep) {
  const ArrowCase& c = GetParam();
  SelectButton1();
  if (c.size_mode) input.Click(*Editor().RBSizeChange);
  SetStep(c.step);
  input.Click(Arrow(c.arrow));
  EXPECT_EQ(BoundsOf(*Form1->Button1), c.bounds);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// Up and left subtract the step, down and right add it, so a negative step reverses the arrow: up
// by -5 gives 41 + 5 = 46. Nothing stops at the parent's edge: left by 100 gives 41 - 100 = -59.
INSTANTIATE_TEST_SUITE_P(
    PositionMove, ArrowTest,
    ::testing::Values(ArrowCase{"btnComponentUp", false, "5", {41, 36, 73, 24}},
                      ArrowCase{"btnComponentDown", false, "5", {41, 46, 73, 24}},
                      ArrowCase{"btnComponentLeft", false, "5", {36, 41, 73, 24}},
                      ArrowCase{"btnComponentRight", false, "5", {46, 41, 73, 24}},
                      ArrowCase{"btnComponentUp", false, "0", {41, 41, 73, 24}},
                      ArrowCase{"btnComponentRight", false, "0", {41, 41, 73, 24}},
                      ArrowCase{"btnComponentUp", false, "-5", {41, 46, 73, 24}},
                      ArrowCase{"btnComponentDown", false, "-5", {41, 36, 73, 24}},
                      ArrowCase{"btnComponentLeft", false, "-5", {46, 41, 73, 24}},
                      ArrowCase{"btnComponentRight", false, "-5", {36, 41, 73, 24}},
                      ArrowCase{"btnComponentLeft", false, "100", {-59, 41, 73, 24}}));

// Only the width or the height changes, never the position: left and up shrink, right and down
// grow. Sizes below zero are kept as computed, as in 24 - 30 = -6 and 73 - 80 = -7.
INSTANTIATE_TEST_SUITE_P(
    SizeChange, ArrowTest,
    ::testing::Values(ArrowCase{"btnComponentUp", true, "5", {41, 41, 73, 19}},
                      ArrowCase{"btnComponentDown", true, "5", {41, 41, 73, 29}},
                      ArrowCase{"btnComponentLeft", true, "5", {41, 41, 68, 24}},
                      ArrowCase{"btnComponentRight", true, "5", {41, 41, 78, 24}},
                      ArrowCase{"btnComponentDown", true, "0", {41, 41, 73, 24}},
                      ArrowCase{"btnComponentLeft", true, "0", {41, 41, 73, 24}},
                      ArrowCase{"btnComponentUp", true, "-5", {41, 41, 73, 29}},
                      ArrowCase{"btnComponentDown", true, "-5", {41, 41, 73, 19}},
                      ArrowCase{"btnComponentLeft", true, "-5", {41, 41, 78, 24}},
                      ArrowCase{"btnComponentRight", true, "-5", {41, 41, 68, 24}},
                      ArrowCase{"btnComponentUp", true, "30", {41, 41, 73, -6}},
                      ArrowCase{"btnComponentLeft", true, "80", {41, 41, -7, 24}}));

// The step is read as an integer text: leading blanks, a sign, hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    StepTexts, ArrowTest,
    ::testing::Values(ArrowCase{"btnComponentRight", false, " 7", {48, 41, 73, 24}},
                      ArrowCase{"btnComponentRight", false, "+3", {44, 41, 73, 24}},
                      ArrowCase{"btnComponentRight", false, "$A", {51, 41, 73, 24}},
                      ArrowCase{"btnComponentDown", true, "0x10", {41, 41, 73, 40}}));

// A step that would carry a coordinate past the int range stops at its end.
INSTANTIATE_TEST_SUITE_P(
    ExtremeSteps, ArrowTest,
    ::testing::Values(ArrowCase{"btnComponentRight", false, "2147483647", {INT_MAX, 41, 73, 24}},
                      ArrowCase{"btnComponentUp", false, "-2147483648", {41, INT_MAX, 73, 24}},
                      ArrowCase{
                          "btnComponentLeft", false, "2147483647", {41 - INT_MAX, 41, 73, 24}},
                      ArrowCase{"btnComponentDown", true, "2147483647", {41, 41, 73, INT_MAX}},
                      ArrowCase{"btnComponentUp", true, "2147483647", {41, 41, 73, 24 - INT_MAX}},
                      ArrowCase{"btnComponentLeft", true, "-2147483648", {41, 41, INT_MAX, 24}}));

// Types no step, so it also pins the editor's initial step of 5: 41 + 5 + 5 = 51.
TEST_F(AdjustersTest, TwoRightClicksWithTheStepFivePutButton1AtLeft51) {
  SelectButton1();
  input.Click(*Editor().btnComponentRight);
  input.Click(*Editor().btnComponentRight);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{51, 41, 73, 24}));
}

// Left goes 41 + 5 = 46, then 46 - 2 = 44; resizing by -2 takes the width from 73 to 71; moving
// down by 10 takes the top from 41 to 51. A step or mode remembered from an earlier click would
// break one of these numbers.
TEST_F(AdjustersTest, TheStepAndTheModeAreReadAnewAtEveryClick) {
  SelectButton1();
  input.Click(*Editor().btnComponentRight);
  SetStep("-2");
  input.Click(*Editor().btnComponentRight);
  input.Click(*Editor().RBSizeChange);
  input.Click(*Editor().btnComponentRight);
  input.Click(*Editor().RBPosMove);
  SetStep("10");
  input.Click(*Editor().btnComponentDown);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{44, 51, 71, 24}));
}

TEST_F(AdjustersTest, ArrowsLeaveTheHandlesAndTheStatusBehindUntilTheNextFontChange) {
  SelectButton1();
  input.Click(*Editor().btnComponentRight);
  // A handle is 4 x 4 and centred on its corner, so it stands 2 pixels up and left of it.
  // Button1's left is already 46, yet the handle remains at 41 - 2 = 39 until the style click
  // places it at 46 - 2 = 44.
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{39, 39}));
  input.Click(*Editor().RBBlod);
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{44, 39}));

  input.Click(*Editor().RBSizeChange);
  input.Click(*Editor().btnComponentDown);
  // The height is now 29, but the handle still shows the old bottom, 41 + 24 - 2 = 63. The size
  // change moves it to 41 + 29 - 2 = 68.
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{117, 63}));
  ChooseSize("14");
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{117, 68}));

  input.Click(*Editor().btnComponentLeft);
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{117, 68}));
  input.TypeText(*Editor().CBSize, "9");
  // The width shrank to 68, so the right handle goes to 46 + 68 - 2 = 112. The status text still
  // names the place where Button1 was selected.
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{112, 68}));
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
}

TEST_F(AdjustersTest, EachStyleButtonSetsItsStyleAlone) {
  struct Case {
    const char* button;
    TFontStyles style;
  };
  SelectButton1();
  TFont& font = Form1->Button1->Font();
  // In this order each button is unchecked when it is clicked.
  for (const Case& c :
       {Case{"RBBlod", fsBold}, Case{"RBItalic", fsItalic}, Case{"RBUnderline", fsUnderline},
        Case{"RBStrikeOut", fsStrikeOut}, Case{"RBNormal", 0}}) {
    // All four styles are set straight on the font, which does not touch the buttons, so a style
    // left over after the click would show.
    font.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
    input.Click(StyleButton(c.button));
    EXPECT_EQ(font.Style(), c.style) << c.button;
  }
}

TEST_F(AdjustersTest, ABoldItalicControlBecomesItalicOnlyThenPlain) {
  SelectButton1();
  TFont& font = Form1->Button1->Font();
  font.SetStyle(fsBold | fsItalic);
  input.Click(*Editor().RBItalic);
  EXPECT_EQ(font.Style(), fsItalic);
  input.Click(*Editor().RBNormal);
  EXPECT_EQ(font.Style(), 0u);
  EXPECT_EQ(font.Size(), 8);
}

TEST_F(AdjustersTest, AClickOnTheCheckedStyleButtonChangesNothing) {
  SelectButton1();
  TFont& font = Form1->Button1->Font();
  font.SetStyle(fsBold);
  // RBNormal is the button checked at the start, so this click is no change and the bold set
  // behind the editor's back survives.
  input.Click(*Editor().RBNormal);
  EXPECT_EQ(font.Style(), fsBold);

  input.Click(*Editor().RBItalic);
  SelectComponent("Label1");
  // Selecting Label1 leaves RBItalic checked. The arrow moves the label away from its handles, so
  // that handles placed again by the next click would be noticed.
  input.Click(*Editor().btnComponentDown);
  input.Click(*Editor().RBItalic);
  EXPECT_EQ(Form1->Label1->Font().Style(), 0u);
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{14, 30})) << "the handles were placed again";

  // The user checks another style first, then the wanted one again.
  input.Click(*Editor().RBUnderline);
  input.Click(*Editor().RBItalic);
  EXPECT_EQ(Form1->Label1->Font().Style(), fsItalic);
  EXPECT_EQ(font.Style(), fsItalic);
}

// The headless metric: "Label1" is 41 x 16 at 8 points, 63 x 25 at 12; the handles, 4 x 4 and
// centred on the corners, surround the new size.
TEST_F(AdjustersTest, ASizeChangeResizesALabelAndTheHandlesSurroundItsNewSize) {
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Label1");
  ChooseSize("12");
  EXPECT_EQ(BoundsOf(*Form1->Label1), (Bounds{16, 32, 63, 25}));
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{16 - 2, 32 - 2}));
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{16 + 63 - 2, 32 + 25 - 2}));
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(AdjustersTest, EveryAdjusterAsksForASelectionWhileNothingIsSelected) {
  OpenEditor();
  // A step that is no integer shows the order of the checks: the missing selection is reported and
  // the step's conversion error never appears.
  SetStep("abc");
  for (const char* arrow :
       {"btnComponentUp", "btnComponentDown", "btnComponentLeft", "btnComponentRight"}) {
    input.Click(Arrow(arrow));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSelectFirst}) << arrow;
  }
  input.Click(*Editor().RBSizeChange);
  input.Click(*Editor().btnComponentUp);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSelectFirst});

  for (const char* style : {"RBBlod", "RBItalic", "RBUnderline", "RBStrikeOut", "RBNormal"}) {
    input.Click(StyleButton(style));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSelectFirst}) << style;
  }

  input.TypeText(*Editor().CBSize, "12");
  // Each keystroke is a change of its own, so "1" and then "12" ask once each.
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{kSelectFirst, kSelectFirst}));
  input.TypeText(*Editor().CBSize, "x");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSelectFirst});
  ChooseSize("14");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSelectFirst});
  EXPECT_EQ(FocusComponent, nullptr);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
}

TEST_F(AdjustersTest, AStepThatIsNoIntegerShowsTheConversionErrorAndChangesNothing) {
  SelectButton1();
  // Covers a word, an empty text, a trailing blank (a leading one is accepted), one more than
  // INT_MAX, a doubled sign and a hexadecimal prefix without digits.
  for (const char* step : {"abc", "", "5 ", "2147483648", "--5", "0x"}) {
    SetStep(step);
    for (TSpeedButton* arrow : {Editor().btnComponentUp, Editor().btnComponentRight}) {
      input.Click(*arrow);
      EXPECT_EQ(
          Backend().TakeShownBoxes(),
          std::vector<ShownBox>{Error("'" + std::string(step) + "' is not a valid integer value")})
          << step;
      EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24})) << step;
    }
  }
  // The editor goes on working.
  SetStep("5");
  input.Click(*Editor().btnComponentUp);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 36, 73, 24}));
}

TEST_F(AdjustersTest, ASizeThatIsNoIntegerShowsTheConversionErrorAtEveryKeystroke) {
  SelectButton1();
  // Moves Button1 without its handles, so the check at the end can tell that a failed size leaves
  // the handles alone too.
  input.Click(*Editor().btnComponentRight);
  input.TypeText(*Editor().CBSize, "abc");
  EXPECT_EQ(Backend().TakeShownBoxes(),
            (std::vector<ShownBox>{Error("'a' is not a valid integer value"),
                                   Error("'ab' is not a valid integer value"),
                                   Error("'abc' is not a valid integer value")}));
  input.TypeText(*Editor().CBSize, "");
  EXPECT_EQ(Backend().TakeShownBoxes(),
            std::vector<ShownBox>{Error("'' is not a valid integer value")});
  EXPECT_EQ(Form1->Button1->Font().Size(), 8);
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{39, 39})) << "the handles were placed again";
}

TEST_F(AdjustersTest, AnyFontSizeIsKeptAsTyped) {
  struct Case {
    const char* typed;
    int size;
    std::vector<std::string> messages;
  };
  SelectButton1();
  // A negative size passes through the lone "-", which is reported, before the digits make it a
  // number. The handles stay at 41 + 73 - 2 = 112 and 41 + 24 - 2 = 63 because a button, unlike a
  // label, keeps its bounds when its font size changes.
  for (const Case& c : {Case{"0", 0, {}}, Case{"-5", -5, {"'-' is not a valid integer value"}},
                        Case{"100000", 100000, {}},
                        Case{"-2147483648", INT_MIN, {"'-' is not a valid integer value"}},
                        Case{"2147483647", INT_MAX, {}}}) {
    input.TypeText(*Editor().CBSize, c.typed);
    EXPECT_EQ(Form1->Button1->Font().Size(), c.size) << c.typed;
    EXPECT_EQ(TakeMessages(), c.messages) << c.typed;
    EXPECT_EQ(GrabHandleAt("BR"), (TPoint{112, 63})) << c.typed;
  }
}

using SizeBoxTest = Button1RecordingTest;

TEST_F(SizeBoxTest, ChoosingFromTheListSetsTheSizeAtOnce) {
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Button1");
  // Empties the recorder, so that only font sizes set from here on are compared.
  Recorder().TakeChanges();
  input.ChooseItem(*Editor().CBSize, Editor().CBSize->Items().IndexOf("14"));
  EXPECT_EQ(Recorder().TakeFontSizes(), std::vector<int>{14});
  EXPECT_EQ(Form1->Button1->Font().Size(), 14);
}

// The partial text is applied as well: the font really takes size 1 before it takes 12.
TEST_F(SizeBoxTest, TypingTwelveAppliesOneThenTwelve) {
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Button1");
  Recorder().TakeChanges();
  input.TypeText(*Editor().CBSize, "12");
  EXPECT_EQ(Recorder().TakeFontSizes(), (std::vector<int>{1, 12}));
  EXPECT_EQ(Form1->Button1->Font().Size(), 12);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

}  // namespace
