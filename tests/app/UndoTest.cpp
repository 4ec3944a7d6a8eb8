/*
 * Checks the editor's undo history from the outside: a test records a control's state, changes it
 * through the editor, then compares the state after Undo and Redo. A state is the bounds together
 * with the font's style and size, because a font change can alter the bounds as well. The
 * parameterised test runs the same undo and redo sequence over the different kinds of change. The
 * others cover what happens around the steps: loading, freed controls, the limit of the history,
 * dropped redo steps and what the font controls show.
 */
#include <functional>
#include <ostream>

#include "app/ProgramFixture.h"
#include "runtime/Input.h"

using namespace formlib;
using ::testing::IsEmpty;

// Lets GoogleTest show a state as readable text when a comparison fails.
void PrintTo(const ControlState& state, std::ostream* out) {
  PrintTo(state.bounds, out);
  *out << " style " << state.style << " size " << state.font_size;
}

namespace {

class UndoTest : public ProgramTest {
 protected:
  // Sets the number of pixels that the next arrow clicks move or resize by.
  void SetStep(std::string_view step) { input.TypeText(*Editor().edComponentShift, step); }
  void ClickArrow(std::string_view name) { input.Click(Editor(), name); }
  // The second key for redo, next to the one that Redo uses.
  void RedoByShiftZ() { input.PressKey('Z', ssCtrl | ssShift); }
  // The handle stands 2 px up and left of the corner: a control at (41, 41) has it at (39, 39).
  TPoint TopLeftHandleOf(const TControl& control) {
    return {control.Left() - 2, control.Top() - 2};
  }
};

struct ChangeCase {
  const char* what;
  std::function<void(headless::InputDriver&)> change;
};

// Names a failing case by its text; without this GoogleTest would print the raw bytes of the
// struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.what; }

class UndoChangeTest : public UndoTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(UndoChangeTest, UndoRestoresTheControlAndRedoRepeatsTheChangeAsOneStep) {
  SelectOnForm1("Button1");
  SetStep("10");
  TControl& button1 = *Form1->Button1;
  const ControlState original = StateOf(button1);
  GetParam().change(input);
  const ControlState changed = StateOf(button1);
  // A change that did nothing would let the undo checks below pass without testing anything.
  ASSERT_NE(changed, original);

  Undo();
  EXPECT_EQ(StateOf(button1), original);
  EXPECT_EQ(GrabHandleAt("TL"), TopLeftHandleOf(button1));
  Redo();
  EXPECT_EQ(StateOf(button1), changed);
  EXPECT_EQ(GrabHandleAt("TL"), TopLeftHandleOf(button1));
  // Goes back once more so that the other redo key has the same step to repeat.
  Undo();
  RedoByShiftZ();
  EXPECT_EQ(StateOf(button1), changed);
  // The change was one step: a second undo finds nothing more to undo.
  Undo();
  Undo();
  EXPECT_EQ(StateOf(button1), original);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// The cases are listed before a program is running, so the functions reach the forms through the
// globals when they are called. Several cases make more than one change that must end up as a
// single step: typing 123 takes the size box through 1, 12 and 123.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, UndoChangeTest,
    ::testing::Values(
        ChangeCase{"an arrow click",
                   [](auto& input) { input.Click(*ModifyConponentForm->btnComponentRight); }},
        ChangeCase{"an arrow click resizing",
                   [](auto& input) {
                     input.Click(*ModifyConponentForm->RBSizeChange);
                     input.Click(*ModifyConponentForm->btnComponentDown);
                   }},
        ChangeCase{"a drag-move of three steps",
                   [](auto& input) {
                     TControl& button1 = *Form1->Button1;
                     input.Press(button1, mbLeft, 10, 5);
                     // Positions are relative to the button, which follows the pointer. From (10,
                     // 5) the moves add (4, 4), (10, 7) and (3, 2), so the button goes from (41,
                     // 41) to (58, 54), and one undo has to cover it all.
                     input.Move(button1, 14, 9);
                     input.Move(button1, 20, 12);
                     input.Move(button1, 13, 7);
                     input.Release(button1, mbLeft, 13, 7);
                   }},
        ChangeCase{"a handle drag of two steps",
                   [](auto& input) {
                     TPanel& handle = *ModifyConponentForm->GrabHandles[7];  // BR
                     input.Press(handle, mbLeft, 2, 2);
                     input.Move(handle, 12, 8);
                     input.Move(handle, 20, 15);
                     input.Release(handle, mbLeft, 20, 15);
                   }},
        ChangeCase{"a font style",
                   [](auto& input) { input.Click(*ModifyConponentForm->RBItalic); }},
        ChangeCase{"a typed font size of three keystrokes",
                   [](auto& input) { input.TypeText(*ModifyConponentForm->CBSize, "123"); }},
        ChangeCase{"a nudge", [](auto& input) { input.PressKey(VK_RIGHT, ssCtrl); }}));

TEST_F(UndoTest, LoadIsOneStepOverEveryControlItChanged) {
  SelectOnForm1("Button1");
  const ControlState button1_saved = StateOf(*Form1->Button1);
  // Saved before either control moves, so the later load has to bring back both of them.
  input.Click(*Editor().btnSave);
  SetStep("7");
  ClickArrow("btnComponentRight");
  SelectOnForm1("Label1");
  ClickArrow("btnComponentDown");
  const ControlState button1_moved = StateOf(*Form1->Button1);
  const ControlState label1_moved = StateOf(*Form1->Label1);

  input.Click(*Editor().btnLoad);
  ASSERT_EQ(StateOf(*Form1->Button1), button1_saved);
  // Takes back the whole load at once: Button1 and Label1 both return to their moved places.
  Undo();
  EXPECT_EQ(StateOf(*Form1->Button1), button1_moved);
  EXPECT_EQ(StateOf(*Form1->Label1), label1_moved);
  // The next step back is Label1's arrow click, which leaves Button1 as it is.
  Undo();
  EXPECT_EQ(StateOf(*Form1->Button1), button1_moved);
  EXPECT_NE(StateOf(*Form1->Label1), label1_moved);
}

TEST_F(UndoTest, UndoOfAFontChangeKeepsALabelsDirectlySetSize) {
  SelectOnForm1("Label1");
  SetStep("9");
  input.Click(*ModifyConponentForm->RBSizeChange);
  ClickArrow("btnComponentRight");
  const ControlState resized = StateOf(*Form1->Label1);
  input.TypeText(*ModifyConponentForm->CBSize, "12");
  // The new font size has changed the label's bounds too, so an undo that restored just the font
  // would not bring back the size set by the arrow click.
  ASSERT_NE(StateOf(*Form1->Label1).bounds, resized.bounds);
  Undo();
  EXPECT_EQ(StateOf(*Form1->Label1), resized);
}

TEST_F(UndoTest, ANewChangeAfterAnUndoDropsTheRedoSteps) {
  SelectOnForm1("Button1");
  ClickArrow("btnComponentRight");
  Undo();
  ClickArrow("btnComponentDown");
  const ControlState after_new_change = StateOf(*Form1->Button1);
  // The click down has dropped the undone click right, so there is nothing to redo.
  Redo();
  EXPECT_EQ(StateOf(*Form1->Button1), after_new_change);
}

TEST_F(UndoTest, AStepOfAFreedControlIsSkipped) {
  SelectOnForm1("Button1");
  const ControlState button1_original = StateOf(*Form1->Button1);
  ClickArrow("btnComponentRight");
  SelectOnForm1("Label1");
  ClickArrow("btnComponentRight");
  delete Form1->Label1;
  // The latest step belongs to the freed Label1. It must not use up this undo, which goes on to
  // Button1's step.
  Undo();
  EXPECT_EQ(StateOf(*Form1->Button1), button1_original);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(UndoTest, TheHistoryHoldsTheLatestThousandSteps) {
  SelectOnForm1("Button1");
  SetStep("1");
  const int left = Form1->Button1->Left();
  // One click more than the history holds, so the oldest step falls out.
  for (int i = 0; i < 1001; ++i) ClickArrow("btnComponentRight");
  ASSERT_EQ(Form1->Button1->Left(), left + 1001);
  for (int i = 0; i < 1001; ++i) Undo();
  // Button1 goes from 41 to 1042 and comes back to 42: the 1001st undo finds no step left. The
  // 1000 redos then lead to 1042 again.
  EXPECT_EQ(Form1->Button1->Left(), left + 1);
  for (int i = 0; i < 1000; ++i) Redo();
  EXPECT_EQ(Form1->Button1->Left(), left + 1001);
}

TEST_F(UndoTest, NothingToUndoOrRedoChangesNothingAndSaysNothing) {
  SelectOnForm1("Button1");
  Undo();
  Redo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// After an undo or redo of a font change on the selected control, the style buttons and the
// size box show its font, and showing it changes nothing: a click on a style button works again.
TEST_F(UndoTest, TheStyleButtonsAndTheSizeBoxShowWhatUndoAndRedoRestored) {
  SelectOnForm1("Label1");
  TModifyConponentForm& editor = Editor();
  TFont& font = Form1->Label1->Font();
  const int original_size = font.Size();
  input.Click(editor, "RBBlod");
  input.TypeText(*editor.CBSize, "14");
  ASSERT_EQ(font.Style(), fsBold);
  ASSERT_EQ(font.Size(), 14);

  // Takes back the whole typed size in one step and leaves the bold style, which was a step of its
  // own.
  Undo();
  EXPECT_EQ(editor.CBSize->Text(), std::to_string(original_size));
  EXPECT_TRUE(editor.RBBlod->Checked());
  Undo();
  EXPECT_EQ(font.Style(), 0);
  EXPECT_FALSE(editor.RBBlod->Checked());
  EXPECT_TRUE(editor.RBNormal->Checked());
  // Had showing the font run a handler, its step would have dropped both redo steps.
  Redo();
  EXPECT_EQ(font.Style(), fsBold);
  EXPECT_TRUE(editor.RBBlod->Checked());
  EXPECT_FALSE(editor.RBNormal->Checked());
  Redo();
  EXPECT_EQ(font.Size(), 14);
  EXPECT_EQ(editor.CBSize->Text(), "14");
  // Back to the plain font, with RBBlod unchecked again. If it had stayed checked, the click below
  // would not be a change.
  Undo();
  Undo();

  input.Click(editor, "RBBlod");
  EXPECT_EQ(font.Style(), fsBold);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// A typed size taken back in the box itself ends where it began: no step is left that would
// make the next Ctrl+Z change nothing.
TEST_F(UndoTest, ARunOfTypingThatEndsWhereItBeganLeavesNoStep) {
  SelectOnForm1("Button1");
  ClickArrow("btnComponentRight");
  const int original_size = Form1->Button1->Font().Size();
  input.TypeText(*Editor().CBSize, "14");
  // Both typings belong to one run, from size 8 to 14 and back to 8, so the step that the first
  // one began has to vanish.
  input.TypeText(*Editor().CBSize, std::to_string(original_size));
  ASSERT_EQ(Form1->Button1->Font().Size(), original_size);
  Undo();
  EXPECT_EQ(Form1->Button1->Left(), 41) << "the first Ctrl+Z undoes the arrow click";
}

}  // namespace
