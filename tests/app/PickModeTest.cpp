// Picking a control by pointing at it, and the tag that follows a moving control.

#include <functional>

#include "app/ProgramFixture.h"
#include "core/Screen.h"
#include "editor/marks/MarkShapes.h"
#include "editor/readout/Readout.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

constexpr TShiftState kCtrlShift = ssCtrl | ssShift;

class PickModeTest : public ProgramTest {
 protected:
  void StartPicking() {
    if (!Editor().Visible()) OpenEditor();
    ASSERT_TRUE(input.PressKey('C', kCtrlShift));
    ASSERT_TRUE(Tools().Pick().On());
    // The editor holds the pointer, so that a click outside every window ends picking.
    ASSERT_EQ(Backend().PointerGrabber(), &Editor());
  }

  // The marks of `group` over whichever form has them; none when no form has.
  std::vector<Mark> PickMarks(MarkGroup group) {
    for (const TControl* form :
         {static_cast<TControl*>(Form1), static_cast<TControl*>(&Editor())}) {
      std::vector<Mark> marks = MarksOver(*form, group);
      if (!marks.empty()) return marks;
    }
    return {};
  }

  // The name of the control outlined, as its tag gives it, or "" while none is.
  std::string Outlined() {
    if (PickMarks(MarkGroup::PickOutline).size() != 4) return "";
    const std::vector<Mark> tag = PickMarks(MarkGroup::PickTag);
    if (tag.size() != 1) return "";
    return tag.front().text.substr(0, tag.front().text.find(':'));
  }

  void ClickWith(TControl& control, TShiftState shift) {
    input.Press(control, mbLeft, 3, 3, shift);
    input.Release(control, mbLeft, 3, 3, shift);
  }

  void ExpectNothingShown(const char* what) {
    EXPECT_THAT(PickMarks(MarkGroup::PickOutline), IsEmpty()) << what;
    EXPECT_THAT(PickMarks(MarkGroup::PickTag), IsEmpty()) << what;
  }
};

struct PointCase {
  const char* what;
  const char* form;      // "Form1" or "editor"
  const char* receiver;  // the control the pointer is over
  TPoint point;          // in the receiver's client area
  const char* picked;    // "" for nothing
};

TEST_F(PickModeTest, TheDeepestListedControlUnderThePointerIsOutlinedAndTagged) {
  const PointCase cases[] = {
      {"a label on a panel, not the panel", "Form1", "Label1", {3, 3}, "Label1"},
      {"the panel between its labels", "Form1", "Panel1", {80, 10}, "Panel1"},
      {"a button on a tab sheet", "Form1", "Button1", {10, 10}, "Button1"},
      {"the tab sheet around it", "Form1", "TabSheet1", {5, 5}, "TabSheet1"},
      {"a button of the editor", "editor", "btnSave", {5, 5}, "btnSave"},
      {"a label of the editor", "editor", "Label3", {5, 5}, "Label3"},
      {"a radio button in a group box of the editor", "editor", "RBItalic", {5, 5}, "RBItalic"},
  };
  StartPicking();
  for (const PointCase& c : cases) {
    TForm& form = std::string_view(c.form) == "Form1" ? static_cast<TForm&>(*Form1) : Editor();
    input.Move(headless::InputDriver::Control(form, c.receiver), c.point.x, c.point.y);
    EXPECT_EQ(Outlined(), c.picked) << c.what;
  }
  input.Move(*Form1, 5, 5);
  ExpectNothingShown("the form's own surface lists no control");
}

TEST_F(PickModeTest, TheTagNamesTheControlItsClassAndItsBoundsBesideIt) {
  StartPicking();
  input.Move(*Form1->Label1, 3, 3);
  const std::vector<Mark> tag = MarksOver(*Form1, MarkGroup::PickTag);
  ASSERT_EQ(tag.size(), 1u);
  EXPECT_EQ(tag[0].kind, Mark::Kind::Tag);
  EXPECT_EQ(tag[0].text, "Label1: TLabel at (16, 32), 41 x 16");
  // Below the label (Panel1 at 440, 64; the label at 16, 32, 16 high), left-aligned with it.
  EXPECT_EQ(tag[0].bounds.left, 456);
  EXPECT_EQ(tag[0].bounds.top, 64 + 32 + 16 + kTagGap);
  // The frame lies just outside the label, on the form.
  const std::vector<Mark> outline = MarksOver(*Form1, MarkGroup::PickOutline);
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_EQ(outline[0].bounds, (Bounds{454, 94, 45, 2}));
  EXPECT_EQ(outline[3].bounds, (Bounds{497, 94, 2, 20}));
}

TEST_F(PickModeTest, AGrabHandleIsNeverPickedButTheControlBeneathItIs) {
  SelectOnForm1("Label1");
  StartPicking();
  // The top-left handle covers the label's corner: its inner part lies over the label, its outer
  // part over the panel.
  input.Move(GrabHandle("TL"), 3, 3);
  EXPECT_EQ(Outlined(), "Label1");
  input.Move(GrabHandle("TL"), 0, 0);
  EXPECT_EQ(Outlined(), "Panel1");
  input.ClickAt(GrabHandle("BR"), 1, 1);
  EXPECT_EQ(FocusComponent, Form1->Label1);
  EXPECT_FALSE(Tools().Pick().On());

  // A handle over a windowed control: the button beneath it, not the tab sheet both lie on.
  SelectComponent("Button1");
  StartPicking();
  input.Move(GrabHandle("BR"), 1, 1);
  EXPECT_EQ(Outlined(), "Button1");
}

TEST_F(PickModeTest, AClickSelectsAsAReleaseOverTheListItemDoesAndTheListFollows) {
  OpenEditor();
  ChooseForm("ModifyConponentForm");
  StartPicking();
  input.Click(*Form1->Button2);

  EXPECT_FALSE(Tools().Pick().On());
  EXPECT_EQ(FocusComponent, Form1->Button2);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button2 is at (432, 16)");
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{430, 14}));
  EXPECT_EQ(Editor().CBFormSelect->Text(), "Form1");
  const TListBox& list = *Editor().LBComponentSelect;
  ASSERT_GE(list.ItemIndex(), 0);
  EXPECT_EQ(list.Items().Strings(list.ItemIndex()), "Button2");
  ExpectNothingShown("after the pick");
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // The click reached the pick only: Button2 did not open the editor again, and its click is
  // now the editor's (taken over as by a selection from the list).
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_FALSE(Form1->Button2->OnClick());
}

TEST_F(PickModeTest, APickedItemFarDownTheListIsScrolledIntoView) {
  OpenEditor();
  ChooseForm("ModifyConponentForm");
  TListBox& list = *Editor().LBComponentSelect;
  const int rows = list.ClientHeight() / list.ItemHeight();
  ASSERT_GT(list.Items().Count(), rows) << "the editor lists more controls than it shows";
  const std::string last = list.Items().Strings(list.Items().Count() - 1);
  const std::string first = list.Items().Strings(0);

  StartPicking();
  input.Click(headless::InputDriver::Control(Editor(), last));
  EXPECT_EQ(list.Items().Strings(list.ItemIndex()), last);
  EXPECT_EQ(list.TopIndex(), list.Items().Count() - rows);

  StartPicking();
  input.Click(headless::InputDriver::Control(Editor(), first));
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(list.TopIndex(), 0);
}

TEST_F(PickModeTest, NoControlSeesTheMouseWhilePicking) {
  StartPicking();
  // A press and release on the Save button picks it; nothing is saved.
  input.Click(*Editor().btnSave);
  EXPECT_FALSE(std::filesystem::exists(Directory() / "ComStyle.cs"));
  EXPECT_EQ(FocusComponent, Editor().btnSave);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(PickModeTest, CtrlClicksGatherSeveralControlsAndPickingGoesOn) {
  SelectOnForm1("Label1");
  StartPicking();
  ClickWith(*Form1->Label5, ssCtrl);
  ClickWith(*Form1->Button1, ssCtrl);
  EXPECT_TRUE(Tools().Pick().On());
  EXPECT_EQ(Tools().Selected().Selected(),
            (std::vector<TControl*>{Form1->Label1, Form1->Label5, Form1->Button1}));
  // Ctrl+click on a selected control takes it out.
  ClickWith(*Form1->Label5, ssCtrl);
  EXPECT_EQ(Tools().Selected().Selected(), (std::vector<TControl*>{Form1->Label1, Form1->Button1}));
  // A plain click starts over and ends picking.
  ClickWith(*Form1->Label2, 0);
  EXPECT_FALSE(Tools().Pick().On());
  EXPECT_EQ(Tools().Selected().Selected(), std::vector<TControl*>{Form1->Label2});
}

TEST_F(PickModeTest, RightAndMiddleClicksPickNothing) {
  StartPicking();
  for (TMouseButton button : {mbRight, mbMiddle}) {
    input.Press(*Form1->Button1, button, 5, 5);
    input.Release(*Form1->Button1, button, 5, 5);
  }
  EXPECT_TRUE(Tools().Pick().On());
  EXPECT_FALSE(FocusComponent);
}

TEST_F(PickModeTest, PickModeEndsEachWay) {
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"Escape", [this] { EXPECT_TRUE(input.PressKey(VK_ESCAPE)); }},
      {"the key again", [this] { EXPECT_TRUE(input.PressKey('C', kCtrlShift)); }},
      {"a click outside every form", [] { DispatchCaptureLost(); }},
      {"the editor closed", [this] { input.CloseForm(Editor()); }},
  };
  for (const Case& c : cases) {
    StartPicking();
    input.Move(*Form1->Label1, 3, 3);
    ASSERT_EQ(Outlined(), "Label1") << c.what;
    c.end();
    EXPECT_FALSE(Tools().Pick().On()) << c.what;
    ExpectNothingShown(c.what);
    EXPECT_EQ(Screen->Cursor(), crDefault) << c.what;
    EXPECT_EQ(Backend().PointerGrabber(), nullptr) << c.what;
    // The mouse reaches the controls again: a click on Button2 opens the editor.
    input.Click(*Form1->Button2);
    EXPECT_TRUE(Editor().Visible()) << c.what;
    EXPECT_FALSE(FocusComponent) << c.what;
  }
}

TEST_F(PickModeTest, ThePickKeyIsTheEditorsOnlyWhileItIsShown) {
  EXPECT_FALSE(input.PressKey('C', kCtrlShift));
  EXPECT_FALSE(Tools().Pick().On());
  StartPicking();
  EXPECT_EQ(Screen->Cursor(), crCross);
}

// The readout's text over Form1; "" while it does not show.
std::string ReadoutOf(const std::vector<Mark>& readout) {
  return readout.size() == 1 ? readout.front().text : "";
}

TEST_F(PickModeTest, TheReadoutFollowsADragAndGoesWithTheRelease) {
  SelectOnForm1("Label1");
  const auto readout = [&] { return ReadoutOf(MarksOver(*Form1, MarkGroup::Readout)); };
  EXPECT_EQ(readout(), "");
  input.Press(*Form1->Label1, mbLeft, 5, 5);
  input.Move(*Form1->Label1, 25, 8);
  EXPECT_EQ(readout(), "Left 36  Top 35  Width 41  Height 16");
  input.Release(*Form1->Label1, mbLeft, 5, 5);
  EXPECT_EQ(readout(), "");
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Label1 is at (16, 32)")
      << "the status text keeps the selection's report";

  input.Press(GrabHandle("BR"), mbLeft, 1, 1);
  input.Move(GrabHandle("BR"), 11, 5);
  // The handle's corner (2 pixels inside it) is the label's corner: the pointer 9 right, 3 down.
  EXPECT_EQ(readout(), "Left 36  Top 35  Width 50  Height 19");
  input.Release(GrabHandle("BR"), mbLeft, 11, 5);
  EXPECT_EQ(readout(), "");
}

// The first move of a drag shows at once; the moves of the same frame show together at its end,
// and a release within the frame leaves nothing to show after it.
TEST_F(PickModeTest, ADragRefreshesTheReadoutAtMostOnceAFrame) {
  SelectOnForm1("Label1");
  const auto readout = [&] { return ReadoutOf(MarksOver(*Form1, MarkGroup::Readout)); };
  // Each move a pixel right of the press, in the label's coordinates: a pixel further each time.
  const auto step_right = [&] { input.Move(*Form1->Label1, 6, 5); };
  input.Press(*Form1->Label1, mbLeft, 5, 5);
  step_right();
  EXPECT_EQ(readout(), "Left 17  Top 32  Width 41  Height 16");
  step_right();
  step_right();
  EXPECT_EQ(Form1->Label1->Left(), 19) << "the control itself follows every move";
  EXPECT_EQ(readout(), "Left 17  Top 32  Width 41  Height 16");
  Backend().AdvanceTime(Readout::kFrameMs);
  EXPECT_EQ(readout(), "Left 19  Top 32  Width 41  Height 16");
  Backend().AdvanceTime(Readout::kFrameMs);
  step_right();
  EXPECT_EQ(readout(), "Left 20  Top 32  Width 41  Height 16")
      << "a quiet frame lets it show at once";
  step_right();
  input.Release(*Form1->Label1, mbLeft, 6, 5);
  Backend().AdvanceTime(Readout::kFrameMs);
  EXPECT_EQ(readout(), "");
}

TEST_F(PickModeTest, TheReadoutStaysASecondAfterTheLastNudge) {
  SelectOnForm1("Label1");
  const auto readout = [&] { return ReadoutOf(MarksOver(*Form1, MarkGroup::Readout)); };
  input.PressKey(VK_RIGHT, ssCtrl);
  EXPECT_EQ(readout(), "Left 17  Top 32  Width 41  Height 16");
  Backend().AdvanceTime(600);
  input.PressKey(VK_DOWN, ssCtrl | ssShift);
  EXPECT_EQ(readout(), "Left 17  Top 32  Width 41  Height 17");
  Backend().AdvanceTime(600);
  EXPECT_NE(readout(), "") << "each nudge starts the wait afresh";
  Backend().AdvanceTime(400);
  EXPECT_EQ(readout(), "");
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Label1 is at (16, 32)");
}

}  // namespace
