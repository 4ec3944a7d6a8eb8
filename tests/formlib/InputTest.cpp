/*
 * Follows mouse, click, text and close input from its dispatch to the handlers of the controls.
 * Two buttons with different parents make the coordinate mapping visible, HandlerLog turns the
 * events into lines to compare, and Saboteur supplies handlers that throw or delete their sender.
 * The tests share one rule: a left press captures the mouse for the pressed control until the
 * release, unless the control is freed or hidden or the program sets another capture. Exceptions
 * from handlers must end in an error box, or on standard error without an application object, and
 * leave the next input working.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HandlerLog.h"
#include "HeadlessTest.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "rtl/Exception.h"
#include "runtime/Input.h"

namespace formlib {
namespace {

using Lines = std::vector<std::string>;
using headless::BoxKind;
using headless::ShownBox;

// Handlers that do what a program's handlers may do to the control that called them.
class Saboteur : public TObject {
 public:
  void Throw(TObject*) { throw Exception("Invalid input"); }
  // Not derived from the library's Exception, so it shows whether dispatching catches standard
  // exceptions too.
  void ThrowStandard(TObject*) { throw std::out_of_range("vector::_M_range_check"); }
  // Has no message to show at all, so a general text has to stand in for it.
  void ThrowOther(TObject*) { throw 42; }
  void ThrowOnClose(TObject*, TCloseAction&) { throw Exception("Invalid input"); }
  void ThrowOnMouse(TObject*, TMouseButton, TShiftState, int, int) {
    throw Exception("Invalid press");
  }
  void DeleteSender(TObject* sender) { delete sender; }
  void DeleteSenderOnMouse(TObject* sender, TMouseButton, TShiftState, int, int) { delete sender; }
};

// A shown form whose client area starts at screen (104, 228). A sits on the form at (10, 10);
// B sits on a panel at (40, 50), itself at (10, 10): B's client area starts at screen
// (154, 288), that is at (40, 50) in A's client coordinates.
class InputTest : public HeadlessTest {
 protected:
  InputTest() {
    auto& panel = *new TPanel(&form_);
    panel.SetName("Panel1");
    panel.SetParent(&form_);
    panel.SetBounds(40, 50, 200, 200);
    a_.SetName("A");
    a_.SetParent(&form_);
    a_.SetBounds(10, 10, 20, 20);
    b_.SetName("B");
    b_.SetParent(&panel);
    b_.SetBounds(10, 10, 30, 30);
    log_.Listen(a_);
    log_.Listen(b_);
  }

  // A label on the form, at `bounds` in the form's client area.
  TLabel& AddLabel(const std::string& name, TBounds bounds) {
    auto& label = *new TLabel(&form_);
    label.SetName(name);
    label.SetParent(&form_);
    label.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return label;
  }

  // Declared ahead of the buttons, since their initialisers pass it as owner.
  TForm& form_ = ShownForm(100, 200);
  TButton& a_ = *new TButton(&form_);
  TButton& b_ = *new TButton(&form_);
  HandlerLog log_;
  Saboteur saboteur_;
};

TEST_F(InputTest, ALeftPressAndReleaseOnTheSameControlIsAClick) {
  input_.Press(a_, mbLeft, 5, 5);
  // The capture is in place as soon as the press returns, and the release below has to end it.
  EXPECT_EQ(GetCaptureControl(), &a_);
  input_.Release(a_, mbLeft, 6, 7);

  EXPECT_EQ(log_.lines, (Lines{"A down left 5,5 +left", "A up left 6,7", "A click"}));
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(InputTest, AReleaseOutsideTheClientAreaIsNoClick) {
  // A is 20 by 20, so 0 to 19 is inside on both axes; 20 and -1 are the first points outside. The
  // press is the same in all cases, so the release point alone decides about the click.
  const struct {
    int x;
    int y;
    bool click;
  } cases[] = {
      {0, 0, true}, {19, 19, true}, {20, 5, false}, {5, 20, false}, {-1, 5, false}, {5, -1, false},
  };
  for (const auto& c : cases) {
    log_.lines.clear();
    input_.Press(a_, mbLeft, 5, 5);
    input_.Release(a_, mbLeft, c.x, c.y);
    // The emptiness check comes first because back() on an empty vector is undefined.
    const bool clicked = !log_.lines.empty() && log_.lines.back() == "A click";
    EXPECT_EQ(clicked, c.click) << "release at " << c.x << "," << c.y;
  }
}

TEST_F(InputTest, RightAndMiddleButtonsGiveNeitherCaptureNorClick) {
  // Without capture the move goes to B, in B's own coordinates, even while the button is held. The
  // log lines name a held right button as +right, but have no such mark for the middle one.
  const struct {
    TMouseButton button;
    Lines lines;
  } cases[] = {
      {mbRight, {"A down right 5,5 +right", "B move 1,2 +right", "A up right 5,5"}},
      {mbMiddle, {"A down middle 5,5", "B move 1,2", "A up middle 5,5"}},
  };
  for (const auto& c : cases) {
    log_.lines.clear();
    input_.Press(a_, c.button, 5, 5);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    input_.Move(b_, 1, 2);
    input_.Release(a_, c.button, 5, 5);
    EXPECT_EQ(log_.lines, c.lines);
  }
}

TEST_F(InputTest, WhileTheLeftButtonIsDownMovesAndTheReleaseReachThePressedControl) {
  input_.Press(a_, mbLeft, 5, 5);
  // B lies (40, 50) further on than A, so (1, 2) on B reaches A as (41, 52). That is outside A's
  // 20 by 20 area, so the release below gives no click, and after it B receives its own moves
  // again.
  input_.Move(b_, 1, 2);
  input_.Release(b_, mbLeft, 1, 2);
  input_.Move(b_, 3, 4);

  EXPECT_EQ(log_.lines, (Lines{"A down left 5,5 +left", "A move 41,52 +left", "A up left 41,52",
                               "B move 3,4"}));
}

TEST_F(InputTest, AReleaseOverAnotherControlThatMapsInsideThePressedOneIsAClick) {
  // B now starts (5, 5) from A's corner, so a release at (1, 1) on B is (6, 6) on A. What counts
  // for the click is the point within the captured control, not which control is under the
  // pointer.
  b_.SetParent(&form_);
  b_.SetBounds(15, 15, 30, 30);  // overlaps A's lower right corner

  input_.Press(a_, mbLeft, 5, 5);
  input_.Release(b_, mbLeft, 1, 1);

  EXPECT_EQ(log_.lines, (Lines{"A down left 5,5 +left", "A up left 6,6", "A click"}));
}

// What a backend sends for a press on a label: the label's parent receives it at the point in its
// own client area, and the label gets it in the label's.
TEST_F(InputTest, InputOverAGraphicChildReachesTheTopmostOneInItsOwnCoordinates) {
  // Lower covers x from 50 to 89 and Upper, added later and so on top, from 70 to 109. On the form
  // (55, 15) hits Lower alone, while (75, 15) lies in both and goes to Upper; both points come out
  // as (5, 5) in the label.
  auto& lower = AddLabel("Lower", {50, 10, 40, 20});
  auto& upper = AddLabel("Upper", {70, 10, 40, 20});
  log_.Listen(lower);
  log_.Listen(upper);
  log_.Listen(form_);
  form_.SetName("Form");

  DispatchMouse(form_, MouseAction::Move, mbLeft, 0, 55, 15);
  DispatchMouse(form_, MouseAction::Move, mbLeft, 0, 75, 15);
  DispatchMouse(form_, MouseAction::Down, mbLeft, ssLeft, 75, 15);
  EXPECT_EQ(GetCaptureControl(), &upper);
  // The capture keeps the input on the pressed label, wherever the pointer goes.
  DispatchMouse(form_, MouseAction::Move, mbLeft, ssLeft, 55, 15);
  DispatchMouse(form_, MouseAction::Up, mbLeft, 0, 76, 16);
  // The release has ended the capture and no label lies here, so the form itself gets the move.
  DispatchMouse(form_, MouseAction::Move, mbLeft, 0, 200, 100);
  // A hidden label is passed over: the same point as before now falls to Lower, at 75 - 50 = 25.
  upper.SetVisible(false);
  DispatchMouse(form_, MouseAction::Move, mbLeft, 0, 75, 15);

  EXPECT_EQ(log_.lines, (Lines{"Lower move 5,5", "Upper move 5,5", "Upper down left 5,5 +left",
                               "Upper move -15,5 +left", "Upper up left 6,6", "Upper click",
                               "Form move 200,100", "Lower move 25,5"}));
}

// A label has no window: the pointer over it shows its cursor, or its parent's while it has none.
TEST_F(InputTest, ThePointerOverALabelShowsTheLabelsCursorOrItsParents) {
  auto& sizing = AddLabel("Label1", {50, 10, 40, 20});
  sizing.SetCursor(crSizeWE);
  auto& plain = AddLabel("Label2", {50, 40, 40, 20});
  form_.SetCursor(crSizeNS);

  input_.Move(sizing, 5, 5);
  EXPECT_EQ(input_.PointerCursor(), crSizeWE);
  EXPECT_EQ(GraphicControlUnderPointer(), &sizing);
  input_.Move(plain, 5, 5);
  EXPECT_EQ(input_.PointerCursor(), crSizeNS);
  input_.Move(sizing, 5, 5);
  // The pointer has not moved since the label was hidden, so the cursor must be worked out from
  // the label's present state and not from what the last move found.
  sizing.SetVisible(false);
  EXPECT_EQ(CursorOver(form_), crSizeNS) << "a hidden label shows no cursor";
  // This point lies inside the hidden label's bounds, yet no label may be reported under the
  // pointer.
  input_.Move(form_, 55, 15);
  EXPECT_EQ(input_.PointerCursor(), crSizeNS);
  EXPECT_EQ(GraphicControlUnderPointer(), nullptr);
  sizing.SetVisible(true);
  input_.Move(sizing, 5, 5);
  // The label is visible and was under the pointer a moment ago; leaving the form must clear it
  // without a further move.
  DispatchMouseLeave(form_);
  EXPECT_EQ(GraphicControlUnderPointer(), nullptr);
  EXPECT_EQ(CursorOver(form_), crSizeNS);
}

// The window system can swallow a release (another window took the pointer): the next move
// without the button, or the next press, finds the capture of the lost press dropped. A capture
// the program set since is its own and stays.
TEST_F(InputTest, AfterALostReleaseTheCaptureOfThePressIsDropped) {
  input_.Press(a_, mbLeft, 5, 5);
  input_.LoseRelease(mbLeft);
  // The move reports no held button, which gives the lost release away. It goes to B at (1, 2),
  // not to A at (41, 52).
  input_.Move(b_, 1, 2);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  input_.Press(a_, mbLeft, 5, 5);
  // Replaces the capture made by the press. The next move must leave this one alone, so (1, 2) on
  // A reaches B as (1 - 40, 2 - 50) = (-39, -48).
  SetCaptureControl(&b_);
  input_.LoseRelease(mbLeft);
  input_.Move(a_, 1, 2);
  EXPECT_EQ(GetCaptureControl(), &b_);

  EXPECT_EQ(log_.lines, (Lines{"A down left 5,5 +left", "B move 1,2", "A down left 5,5 +left",
                               "B move -39,-48"}));
}

TEST_F(InputTest, TheProgramCanSetAndReleaseTheCapture) {
  // A capture set by the program needs no held button and lasts until it is reset with nullptr.
  SetCaptureControl(&b_);
  EXPECT_EQ(GetCaptureControl(), &b_);
  input_.Move(a_, 0, 0);
  SetCaptureControl(nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  input_.Move(a_, 0, 0);

  EXPECT_EQ(log_.lines, (Lines{"B move -40,-50", "A move 0,0"}));
}

TEST_F(InputTest, AControlFreedWhileHoldingTheCaptureLosesIt) {
  input_.Press(a_, mbLeft, 5, 5);
  // From here on a_ refers to a freed object and must not be used. The mouse button is still down,
  // so B's move shows +left; B was not the control pressed, so its release makes no click.
  delete &a_;

  EXPECT_EQ(GetCaptureControl(), nullptr);
  input_.Move(b_, 1, 2);
  input_.Release(b_, mbLeft, 1, 2);
  EXPECT_EQ(log_.lines, (Lines{"A down left 5,5 +left", "B move 1,2 +left", "B up left 1,2"}));
}

TEST_F(InputTest, AControlHiddenWhileHoldingTheCaptureLosesItAndIsNotClicked) {
  // The first case hides the captured control itself, the second its parent panel. In both the
  // release goes to the control under the pointer, which gets no click because the press was
  // elsewhere.
  const struct {
    const char* hidden;
    TButton* pressed;
    TButton* released_over;
    Lines expected;
  } cases[] = {
      {"A", &a_, &b_, {"A down left 5,5 +left", "B up left 5,5"}},
      {"Panel1", &b_, &a_, {"B down left 5,5 +left", "A up left 5,5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hidden);
    log_.lines.clear();
    input_.Press(*c.pressed, mbLeft, 5, 5);
    // The result is dereferenced unchecked, so the names in the table must be those of existing
    // controls.
    auto& hidden = static_cast<TControl&>(*form_.FindComponent(c.hidden));
    hidden.SetVisible(false);
    input_.Release(*c.released_over, mbLeft, 5, 5);

    EXPECT_EQ(log_.lines, c.expected);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // The cases share their controls: the second one releases over A, which the first has hidden.
    hidden.SetVisible(true);
  }
}

TEST_F(InputTest, AnExceptionInAHandlerIsShownAndTheNextInputStillWorks) {
  // Takes the place of the log's click handler on A, which is why A's clicks show up as boxes and
  // not as lines.
  a_.SetOnClick(TNotifyEvent(&Saboteur::Throw, &saboteur_));

  input_.Click(a_);
  // Taking the boxes also empties the list, which lets the last check of this test prove that B's
  // click added none.
  EXPECT_EQ(backend_.TakeShownBoxes(), (std::vector<ShownBox>{{BoxKind::Error, "Invalid input"}}));
  EXPECT_EQ(GetCaptureControl(), nullptr);

  input_.Click(b_);
  EXPECT_EQ(log_.lines.back(), "B click");
  EXPECT_TRUE(backend_.ShownBoxes().empty());
}

TEST_F(InputTest, AStandardLibraryExceptionInAHandlerIsShownAndGoesNoFurther) {
  a_.SetOnClick(TNotifyEvent(&Saboteur::ThrowStandard, &saboteur_));

  input_.Click(a_);

  EXPECT_EQ(backend_.TakeShownBoxes(),
            (std::vector<ShownBox>{{BoxKind::Error, "vector::_M_range_check"}}));
  input_.Click(b_);
  EXPECT_EQ(log_.lines.back(), "B click");
}

TEST_F(InputTest, EveryKindOfInputShowsWhateverItsHandlerThrowsAndTheNextInputStillWorks) {
  const TNotifyEvent refuse(&Saboteur::Throw, &saboteur_);
  auto& edit = *new TEdit(&form_);
  edit.SetParent(&form_);
  edit.SetOnChange(refuse);
  auto& combo_box = *new TComboBox(&form_);
  combo_box.SetParent(&form_);
  combo_box.SetItemTexts({"first", "second"});
  combo_box.SetOnChange(refuse);
  TForm& other = ShownForm();
  other.SetOnClose(TCloseEvent(&Saboteur::ThrowOnClose, &saboteur_));
  a_.SetOnClick(refuse);
  a_.SetOnMouseDown(TMouseEvent(&Saboteur::ThrowOnMouse, &saboteur_));
  auto& odd = *new TButton(&form_);  // throws what is no exception class
  odd.SetOnClick(TNotifyEvent(&Saboteur::ThrowOther, &saboteur_));
  // The lambdas hold references to the locals above and run within this test. Order matters for
  // the combo box: typing sets "x", choosing item 1 sets "second", and the rejected index 2 must
  // leave that in place.
  const struct {
    const char* what;
    std::function<void()> dispatch;
    std::string message;
  } cases[] = {
      {"mouse", [&] { DispatchMouse(a_, MouseAction::Down, mbRight, 0, 1, 1); }, "Invalid press"},
      {"click", [&] { DispatchClick(a_); }, "Invalid input"},
      {"edit typed", [&] { DispatchTextEdited(edit, "1"); }, "Invalid input"},
      {"combo box typed", [&] { DispatchTextEdited(combo_box, "x"); }, "Invalid input"},
      {"item chosen", [&] { DispatchItemChosen(combo_box, 1); }, "Invalid input"},
      {"item out of range", [&] { DispatchItemChosen(combo_box, 2); },
       "List index out of bounds (2)"},
      {"close requested", [&] { DispatchCloseRequest(other); }, "Invalid input"},
      {"no exception class", [&] { DispatchClick(odd); },
       "An exception of unknown type was raised"},
  };
  for (const auto& c : cases) {
    c.dispatch();
    EXPECT_EQ(backend_.TakeShownBoxes(), (std::vector<ShownBox>{{BoxKind::Error, c.message}}))
        << c.what;
    // An ordinary click after each failure shows that no state left behind by the exception blocks
    // later input.
    input_.Click(b_);
    EXPECT_EQ(log_.lines.back(), "B click") << c.what;
  }
  // The new text and the chosen item stay although OnChange threw, and the form stays open because
  // its OnClose did not finish.
  EXPECT_EQ(edit.Text(), "1");
  EXPECT_EQ(combo_box.Text(), "second");
  EXPECT_TRUE(other.Visible());
}

TEST_F(InputTest, AnExceptionInOnMouseDownLeavesThePressInPlaceForTheRelease) {
  a_.SetOnMouseDown(TMouseEvent(&Saboteur::ThrowOnMouse, &saboteur_));

  input_.Press(a_, mbLeft, 5, 5);
  EXPECT_EQ(backend_.TakeShownBoxes(), (std::vector<ShownBox>{{BoxKind::Error, "Invalid press"}}));
  // The capture survives the exception, so a release over B still reaches A, at (41, 52). No down
  // line is logged because the throwing handler took the place of the log's.
  input_.Release(b_, mbLeft, 1, 2);

  EXPECT_EQ(log_.lines, (Lines{"A up left 41,52"}));
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(InputTest, AControlCanFreeItselfFromItsOwnHandlers) {
  enum class Where { MouseDown, MouseUp, Click };
  for (Where where : {Where::MouseDown, Where::MouseUp, Where::Click}) {
    auto& victim = *new TButton(&form_);
    victim.SetParent(&form_);
    victim.SetBounds(100, 100, 20, 20);
    // Taken while the control exists; its Get() returns null once the control is gone, so the
    // check below never touches freed memory.
    const ObjectHandle alive = victim.Handle();
    const TMouseEvent delete_on_mouse(&Saboteur::DeleteSenderOnMouse, &saboteur_);
    if (where == Where::MouseDown) victim.SetOnMouseDown(delete_on_mouse);
    if (where == Where::MouseUp) victim.SetOnMouseUp(delete_on_mouse);
    if (where == Where::Click) victim.SetOnClick(TNotifyEvent(&Saboteur::DeleteSender, &saboteur_));

    // Click goes through press, release and click, and the control can vanish at any of these
    // steps. The steps after that have to notice and do nothing, with the capture gone as well.
    input_.Click(victim);

    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(form_.ControlCount(), 2);    // Panel1 and A
    EXPECT_EQ(form_.ComponentCount(), 3);  // and B
    EXPECT_EQ(GetCaptureControl(), nullptr);
  }
  input_.Click(a_);
  EXPECT_EQ(log_.lines.back(), "A click");
  EXPECT_TRUE(backend_.ShownBoxes().empty());
}

TEST_F(InputTest, AClickThatDoesNotComeFromTheMouseRunsOnClick) {
  // No press or release is made up for it: the click stands alone in the log.
  DispatchClick(a_);
  EXPECT_EQ(log_.lines, (Lines{"A click"}));
}

TEST_F(InputTest, ModifierKeysAndHeldButtonsReachTheHandlers) {
  // Callers pass the modifier keys alone; the held left button is added as +left until the
  // release, which no longer shows it.
  input_.Press(a_, mbLeft, 5, 5, ssShift);
  input_.Move(a_, 6, 6, ssShift | ssCtrl);
  input_.Release(a_, mbLeft, 6, 6, ssCtrl);

  EXPECT_EQ(log_.lines, (Lines{"A down left 5,5 shift +left", "A move 6,6 shift ctrl +left",
                               "A up left 6,6 ctrl", "A click"}));
}

// Without an application object nobody can show the message; it goes to standard error
// instead of vanishing.
TEST(InputWithoutApplicationTest, AnExceptionIsWrittenToStandardError) {
  Saboteur saboteur;
  const struct {
    TNotifyEvent handler;
    std::string written;
  } cases[] = {
      {TNotifyEvent(&Saboteur::Throw, &saboteur), "Exception: Invalid input\n"},
      {TNotifyEvent(&Saboteur::ThrowOther, &saboteur),
       "Exception: An exception of unknown type was raised\n"},
  };
  for (const auto& c : cases) {
    // Has neither owner nor parent and lives on the stack, so it is destroyed at the end of each
    // pass.
    TButton button(nullptr);
    button.SetOnClick(c.handler);
    // Capturing starts just before the dispatch and ends when the text is fetched, so each case
    // compares its own output alone.
    testing::internal::CaptureStderr();
    DispatchClick(button);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
  }
}

}  // namespace
}  // namespace formlib
