/*
 * Checks the input driver that other tests use to act as a user: it finds controls by name, then
 * clicks, drags, types or picks items. The fixture shows a form with a button and an edit;
 * HandlerLog records the button's mouse events as text lines, and TextWatcher records the edit's
 * text at each change. Misuse by a test, such as a wrong name or a hidden control, must end in
 * std::logic_error, whereas an exception from a control's handler ends in a shown error box.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "HandlerLog.h"
#include "HeadlessTest.h"
#include "InputDriver.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "rtl/Exception.h"

namespace formlib {
namespace {

using Lines = std::vector<std::string>;

// Moves the pressed control with the mouse, as the editor drags a control on its form.
class Dragger : public TObject {
 public:
  void Down(TObject*, TMouseButton, TShiftState, int x, int y) { grip = {x, y}; }
  // x and y are relative to the control, so their distance from the grip is how far it has to
  // move. With the button at (10, 10) and the grip at (5, 5), a move to (15, 8) puts it at (20,
  // 13).
  void Move(TObject* sender, TShiftState shift, int x, int y) {
    if (!(shift & ssLeft)) return;
    auto* control = static_cast<TControl*>(sender);
    control->SetBounds(control->Left() + x - grip.x, control->Top() + y - grip.y, control->Width(),
                       control->Height());
  }
  void Delete(TObject* sender, TMouseButton, TShiftState, int, int) { delete sender; }

  TPoint grip;
};

class TextWatcher : public TObject {
 public:
  void Changed(TObject* sender) { texts.push_back(static_cast<TControl*>(sender)->Text()); }
  void Refuse(TObject*) { throw Exception("Not a number"); }
  std::vector<std::string> texts;
};

class InputDriverTest : public HeadlessTest {
 protected:
  InputDriverTest() {
    form_.SetName("Form1");
    button_.SetName("Button1");
    button_.SetParent(&form_);
    button_.SetBounds(10, 10, 40, 20);
    edit_.SetName("Edit1");
    edit_.SetParent(&form_);
    edit_.SetText("old");
    // Set after the initial text, so that "old" cannot end up among the recorded changes.
    edit_.SetOnChange(TNotifyEvent(&TextWatcher::Changed, &watcher_));
    log_.Listen(button_);
  }

  // Declared before the controls, whose initialisers pass it as their owner.
  TForm& form_ = ShownForm(100, 200);
  TButton& button_ = *new TButton(&form_);
  TEdit& edit_ = *new TEdit(&form_);
  HandlerLog log_;
  TextWatcher watcher_;
};

TEST_F(InputDriverTest, ControlsAreFoundByName) {
  EXPECT_EQ(&input_.Control(form_, "Button1"), &button_);
  EXPECT_EQ(&input_.ControlAs<TEdit>(form_, "Edit1"), &edit_);
  input_.Click(form_, "Button1");
  EXPECT_EQ(log_.lines.back(), "Button1 click");
}

TEST_F(InputDriverTest, AMissingOrMistypedNameFailsTheTestLoudly) {
  try {
    input_.Control(form_, "Button9");
    FAIL() << "no exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Form1 has no control named Button9");
  }
  EXPECT_THROW(input_.ControlAs<TComboBox>(form_, "Edit1"), std::logic_error);
  EXPECT_THROW(input_.TypeText(form_, "Button1", "1"), std::logic_error);
  EXPECT_THROW(input_.Click(form_, "button1"), std::logic_error);
}

TEST_F(InputDriverTest, WhatAUserCannotSeeCannotBeReached) {
  auto& panel = *new TPanel(&form_);
  panel.SetParent(&form_);
  auto& hidden_button = *new TButton(&form_);
  hidden_button.SetParent(&panel);
  // Hides the button through its parent; the button's own visibility is left alone.
  panel.SetVisible(false);
  auto& free_button = *new TButton(&form_);  // parented to nothing

  EXPECT_THROW(input_.Click(hidden_button), std::logic_error);
  EXPECT_THROW(input_.Click(free_button), std::logic_error);
  form_.Hide();
  EXPECT_THROW(input_.Click(button_), std::logic_error);
  EXPECT_THROW(input_.TypeText(edit_, "1"), std::logic_error);
  EXPECT_THROW(input_.CloseForm(form_), std::logic_error);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(InputDriverTest, ClickPressesAndReleasesAtTheCentreOfTheClientArea) {
  // The button is 40 by 20, so its centre is (20, 10). The release no longer lists the left button
  // as held, and the click follows it.
  input_.Click(button_);
  EXPECT_EQ(log_.lines,
            (Lines{"Button1 down left 20,10 +left", "Button1 up left 20,10", "Button1 click"}));
}

TEST_F(InputDriverTest, DragPressesMovesOnceAndReleases) {
  input_.Drag(button_, {5, 5}, {15, 8}, mbRight);
  EXPECT_EQ(log_.lines, (Lines{"Button1 down right 5,5 +right", "Button1 move 15,8 +right",
                               "Button1 up right 15,8"}));
}

// A label has no window: its parent takes the input at the same point, and a point far outside
// stays far outside rather than wrapping round to the other side.
TEST_F(InputDriverTest, InputOverALabelGoesToItsParentAtTheSamePoint) {
  TLabel& label = *new TLabel(&form_);
  label.SetName("Label1");
  label.SetParent(&form_);
  label.SetBounds(30, 40, 20, 10);
  log_.Listen(label);
  log_.Listen(form_);
  input_.Move(label, 2, 3);
  // The label starts at (30, 40), so x would pass INT_MAX on the form and is held at that limit,
  // while y becomes 3 + 40 = 43.
  input_.Move(label, INT_MAX - 1, 3);
  EXPECT_EQ(log_.lines, (Lines{"Label1 move 2,3", "Form1 move 2147483647,43"}));
}

TEST_F(InputDriverTest, ADraggedControlThatFollowsTheMouseEndsUnderIt) {
  Dragger dragger;
  button_.SetOnMouseDown(TMouseEvent(&Dragger::Down, &dragger));
  button_.SetOnMouseMove(TMouseMoveEvent(&Dragger::Move, &dragger));

  // The move shifts the button by (10, 3) under a pointer that stays put on the screen, so the
  // release at (15, 8) arrives as (5, 5). Dragger's handlers took the place of the log's for down
  // and move, which leaves up and click in the log.
  input_.Drag(button_, {5, 5}, {15, 8});

  EXPECT_EQ(button_.Left(), 20);
  EXPECT_EQ(button_.Top(), 13);
  EXPECT_EQ(log_.lines, (Lines{"Button1 up left 5,5", "Button1 click"}));
}

TEST_F(InputDriverTest, AControlFreedByItsPressGetsNoReleaseAndTheButtonIsLetGo) {
  Dragger dragger;
  auto& doomed = *new TButton(&form_);
  doomed.SetParent(&form_);
  doomed.SetOnMouseDown(TMouseEvent(&Dragger::Delete, &dragger));

  // The press deletes the control, so Drag must not touch it for the move and release. The later
  // move carries no +left, which shows that the button did not stay held.
  input_.Drag(doomed, {1, 1}, {3, 3});
  input_.Move(button_, 1, 1);

  EXPECT_EQ(log_.lines, (Lines{"Button1 move 1,1"}));
}

TEST_F(InputDriverTest, TypingReplacesTheTextOneCharacterAtATime) {
  // The edit keeps its text from one case to the next, so the first change shows that the old text
  // was replaced, not extended. The fourth case has characters of one to four UTF-8 bytes, none of
  // which may be split; typing an empty text still gives one change.
  const struct {
    const char* text;
    Lines edits;
  } cases[] = {
      {"12", {"1", "12"}},
      {"-5", {"-", "-5"}},
      {"日本", {"日", "日本"}},
      {"aé€😀", {"a", "aé", "aé€", "aé€😀"}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    watcher_.texts.clear();
    input_.TypeText(edit_, c.text);
    EXPECT_EQ(watcher_.texts, c.edits) << c.text;
    EXPECT_EQ(edit_.Text(), c.text);
  }
}

TEST_F(InputDriverTest, AnExceptionWhileTypingIsShownForEachKeystroke) {
  // The handler throws after the text has changed, so both characters arrive and there is one box
  // for each.
  edit_.SetOnChange(TNotifyEvent(&TextWatcher::Refuse, &watcher_));
  input_.TypeText(form_, "Edit1", "ab");
  EXPECT_EQ(backend_.TakeShownBoxes(),
            (std::vector<headless::ShownBox>{{headless::BoxKind::Error, "Not a number"},
                                             {headless::BoxKind::Error, "Not a number"}}));
  EXPECT_EQ(edit_.Text(), "ab");
}

TEST_F(InputDriverTest, ChoosingAnItemThatIsNotThereFailsTheTest) {
  auto& combo = *new TComboBox(&form_);
  combo.SetName("ComboBox1");
  combo.SetParent(&form_);
  combo.SetItemTexts({"a", "b"});
  // With two items the valid indexes are 0 and 1.
  EXPECT_THROW(input_.ChooseItem(combo, 2), std::logic_error);
  EXPECT_THROW(input_.ChooseItem(combo, -1), std::logic_error);
  input_.ChooseItem(form_, "ComboBox1", 1);
  EXPECT_EQ(combo.Text(), "b");
}

}  // namespace
}  // namespace formlib
