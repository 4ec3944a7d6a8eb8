/*
 * Tests moving and resizing the selected control with the arrow keys. Ctrl moves it by one pixel,
 * Alt by the typed step, and Ctrl+Shift changes its size by one pixel. The tests read the
 * control's bounds after the keys and undo them to see where one step ends and the next begins.
 * They also check which arrow keys the editor leaves alone, by the result of PressKey, which is
 * false for a key that was not taken.
 */
#include <ostream>
#include <utility>

#include "app/ProgramFixture.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

using NudgeTest = ProgramTest;

struct NudgeCase {
  TKey key;
  TShiftState shift;
  Bounds bounds;  // of Button1, which starts at (41, 41, 73 x 24); the typed step is 5
};

// Names the key and its modifiers in GoogleTest's output, where the parameter would otherwise
// appear as raw bytes.
void PrintTo(const NudgeCase& c, std::ostream* out) {
  *out << "key " << c.key << (c.shift & ssShift ? " Shift" : "")
       << (c.shift & ssCtrl ? " Ctrl" : "") << (c.shift & ssAlt ? " Alt" : "");
}

class NudgeKeyTest : public NudgeTest, public ::testing::WithParamInterface<NudgeCase> {};

// Ctrl+Left puts Button1 at 40, so the handles, centred on its corners, are expected at (38, 39)
// and (40 + 73 - 2, 41 + 24 - 2) = (111, 63).
TEST_P(NudgeKeyTest, MovesOrResizesTheSelectedControlAndTheHandlesFollow) {
  const NudgeCase& c = GetParam();
  SelectOnForm1("Button1");
  input.PressKey(c.key, c.shift);
  const Bounds& b = c.bounds;
  EXPECT_EQ(BoundsOf(*Form1->Button1), b);
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{b.left - 2, b.top - 2}));
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{b.left + b.width - 2, b.top + b.height - 2}));
  EXPECT_THAT(TakeMessages(), IsEmpty());
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
}

// Resizing moves the right or bottom edge and keeps the top-left corner: Ctrl+Shift+Left makes the
// width 72 and leaves Left at 41. With Alt the step of 5 gives 41 - 5 = 36.
INSTANTIATE_TEST_SUITE_P(EveryDirection, NudgeKeyTest,
                         ::testing::Values(NudgeCase{VK_LEFT, ssCtrl, {40, 41, 73, 24}},
                                           NudgeCase{VK_RIGHT, ssCtrl, {42, 41, 73, 24}},
                                           NudgeCase{VK_UP, ssCtrl, {41, 40, 73, 24}},
                                           NudgeCase{VK_DOWN, ssCtrl, {41, 42, 73, 24}},
                                           NudgeCase{VK_LEFT, ssAlt, {36, 41, 73, 24}},
                                           NudgeCase{VK_DOWN, ssAlt, {41, 46, 73, 24}},
                                           NudgeCase{VK_LEFT, ssCtrl | ssShift, {41, 41, 72, 24}},
                                           NudgeCase{VK_RIGHT, ssCtrl | ssShift, {41, 41, 74, 24}},
                                           NudgeCase{VK_UP, ssCtrl | ssShift, {41, 41, 73, 23}},
                                           NudgeCase{VK_DOWN, ssCtrl | ssShift, {41, 41, 73, 25}}));

// Six nudges of Button1 make three steps: three to the right, two down, and one resize. A change
// of direction, of modifiers or of control begins a new step.
TEST_F(NudgeTest, ARunOfNudgesInOneDirectionOnOneControlIsOneStep) {
  SelectOnForm1("Button1");
  for (int i = 0; i < 3; ++i) input.PressKey(VK_RIGHT, ssCtrl);
  for (int i = 0; i < 2; ++i) input.PressKey(VK_DOWN, ssCtrl);
  // The key is the same as in the run before, but it now resizes, so it must not join that run.
  input.PressKey(VK_DOWN, ssCtrl | ssShift);
  SelectOnForm1("Label1");
  const Bounds label1 = BoundsOf(*Form1->Label1);
  input.PressKey(VK_DOWN, ssCtrl);
  // The steps come back in reverse, across controls: Label1's nudge first, then Button1's height
  // from 25 to 24, its Top from 43 to 41 and its Left from 44 to 41.
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Label1), label1);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{44, 43, 73, 25}));
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{44, 43, 73, 24}));
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{44, 41, 73, 24}));
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
}

// The editor is open but nothing is selected, so the keys have no control to act on.
TEST_F(NudgeTest, WithoutASelectionTheKeysChangeNothing) {
  OpenEditor();
  input.PressKey(VK_RIGHT, ssCtrl);
  input.PressKey(VK_DOWN, ssCtrl | ssShift);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// The window manager's keys (Alt+Shift sends a window to another desktop, Ctrl+Alt switches
// desktops) and the plain arrows of lists and fields are not the editor's.
TEST_F(NudgeTest, OtherArrowKeysAreLeftToTheDesktopAndTheControls) {
  SelectOnForm1("Button1");
  for (TShiftState shift : {TShiftState{0}, TShiftState{ssShift}, TShiftState{ssAlt | ssShift},
                            TShiftState{ssAlt | ssCtrl}, TShiftState{ssAlt | ssCtrl | ssShift}}) {
    for (TKey key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
      EXPECT_FALSE(input.PressKey(key, shift)) << key << " with " << shift;
    }
  }
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
}

// Once the editor is closed, its keys keep whatever meaning the focused control gives them.
TEST_F(NudgeTest, TheKeysAreTheEditorsOnlyWhileItIsShown) {
  SelectOnForm1("Button1");
  // Moves Button1 from 41 to 46 and so leaves a step that Ctrl+Z could take back if the editor
  // still answered to it.
  input.Click(Editor(), "btnComponentRight");
  input.CloseForm(Editor());
  ASSERT_FALSE(Editor().Visible());
  // The first element spells out its type, from which the type of the list is deduced; the plain
  // braces after it could not supply one.
  for (const auto& [key, shift] : {std::pair<TKey, TShiftState>{VK_RIGHT, ssCtrl},
                                   {VK_DOWN, ssCtrl | ssShift},
                                   {VK_DOWN, ssAlt},
                                   {'Z', ssCtrl},
                                   {'Y', ssCtrl}}) {
    EXPECT_FALSE(input.PressKey(key, shift)) << key << " with " << shift;
  }
  // Still at 46: no key nudged the button, and Ctrl+Z did not return it to 41.
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{46, 41, 73, 24}));
}

}  // namespace
