// The rules the selection keeps for the additions: one form, only what the user can see, no
// negative sizes, and a drag of a graphic control with any button that follows the pointer.

#include "app/ProgramFixture.h"
#include "runtime/Input.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

class SelectionRulesTest : public ProgramTest {
 protected:
  void AddOrRemove(std::string_view name) { SelectComponent(name, mbLeft, ssCtrl); }

  std::vector<TControl*> Selected() { return Tools().Selected().Selected(); }
  std::string Readout() {
    const std::vector<Mark> readout = MarksOver(*Form1, MarkGroup::Readout);
    return readout.size() == 1 ? readout.front().text : "";
  }
};

TEST_F(SelectionRulesTest, AControlOfAnotherFormStartsANewSelectionThere) {
  SelectOnForm1("Label1");
  ChooseForm("ModifyConponentForm");
  AddOrRemove("btnLoad");
  EXPECT_EQ(Selected(), std::vector<TControl*>{Editor().btnLoad});

  // In pick mode too: the Ctrl+clicks gather on one form only.
  ASSERT_TRUE(input.PressKey('C', ssCtrl | ssShift));
  input.ClickAt(*Form1->Label1, 3, 3);
  ASSERT_TRUE(input.PressKey('C', ssCtrl | ssShift));
  input.Press(*Form1->Label2, mbLeft, 3, 3, ssCtrl);
  input.Release(*Form1->Label2, mbLeft, 3, 3, ssCtrl);
  input.Press(*Editor().btnLoad, mbLeft, 3, 3, ssCtrl);
  input.Release(*Editor().btnLoad, mbLeft, 3, 3, ssCtrl);
  ASSERT_TRUE(input.PressKey(VK_ESCAPE));
  EXPECT_EQ(Selected(), std::vector<TControl*>{Editor().btnLoad});

  // A drag of the editor's button moves nothing of Form1.
  const Bounds label1 = BoundsOf(*Form1->Label1);
  const Bounds label2 = BoundsOf(*Form1->Label2);
  input.Drag(*Editor().btnLoad, {5, 5}, {25, 5});
  EXPECT_EQ(Editor().btnLoad->Left(), 95 + 20);
  EXPECT_EQ(BoundsOf(*Form1->Label1), label1);
  EXPECT_EQ(BoundsOf(*Form1->Label2), label2);
}

TEST_F(SelectionRulesTest, AfterTheEditorReopensTheKeysActOnNothingUntilASelection) {
  SelectOnForm1("Label4");
  AddOrRemove("Label5");
  input.CloseForm(Editor());
  OpenEditor();
  const Bounds label4 = BoundsOf(*Form1->Label4);
  const Bounds label5 = BoundsOf(*Form1->Label5);
  EXPECT_FALSE(input.PressKey(VK_RIGHT, ssCtrl));
  EXPECT_FALSE(input.PressKey(VK_RIGHT, ssCtrl | ssShift));
  EXPECT_FALSE(input.PressKey('L', ssCtrl | ssShift));
  EXPECT_EQ(BoundsOf(*Form1->Label4), label4);
  EXPECT_EQ(BoundsOf(*Form1->Label5), label5);
  EXPECT_EQ(Readout(), "");

  ChooseForm("Form1");
  SelectComponent("Label4");
  EXPECT_TRUE(input.PressKey(VK_RIGHT, ssCtrl));
  EXPECT_EQ(Form1->Label4->Left(), label4.left + 1);
}

TEST_F(SelectionRulesTest, AControlThatStopsShowingIsNeitherMovedNorMarked) {
  SelectOnForm1("Label1");
  AddOrRemove("Button1");  // on TabSheet1, the focus
  ASSERT_EQ(MarksOver(*Form1, MarkGroup::HollowHandles).size(), 8u) << "around Label1";
  AddOrRemove("Label1");
  AddOrRemove("Label1");  // Button1 now carries the hollow handles, Label1 is the focus
  ASSERT_EQ(ShownMarksOver(*Form1, MarkGroup::HollowHandles).size(), 8u) << "around Button1";
  input.ChoosePage(*Form1->PageControl1, *Form1->TabSheet2);
  EXPECT_THAT(ShownMarksOver(*Form1, MarkGroup::HollowHandles), IsEmpty())
      << "Button1's page is switched away";
  AddOrRemove("Button1");
  AddOrRemove("Button1");  // the focus again, Label1 the other
  const Bounds button1 = BoundsOf(*Form1->Button1);
  const Bounds label1 = BoundsOf(*Form1->Label1);

  // The hidden focus is not nudged and gets no readout; the label that shows is nudged.
  EXPECT_TRUE(input.PressKey(VK_RIGHT, ssCtrl));
  EXPECT_EQ(BoundsOf(*Form1->Button1), button1);
  EXPECT_EQ(Form1->Label1->Left(), label1.left + 1);
  EXPECT_EQ(Readout(), "");

  // Alone, the hidden control leaves the keys to the focused widget.
  AddOrRemove("Label1");
  ASSERT_EQ(Selected(), std::vector<TControl*>{Form1->Button1});
  EXPECT_FALSE(input.PressKey(VK_RIGHT, ssCtrl));
  EXPECT_EQ(BoundsOf(*Form1->Button1), button1);

  // Shown again, it moves and is marked again.
  AddOrRemove("Label1");
  input.ChoosePage(*Form1->PageControl1, *Form1->TabSheet1);
  EXPECT_TRUE(input.PressKey(VK_RIGHT, ssCtrl));
  EXPECT_EQ(Form1->Button1->Left(), button1.left + 1);
  EXPECT_EQ(MarksOver(*Form1, MarkGroup::HollowHandles).size(), 8u);
  EXPECT_NE(Readout(), "");

  // A hidden form hides its controls too.
  SelectComponent("Label1");
  const int shown_left = Form1->Label1->Left();
  Form1->Hide();
  EXPECT_FALSE(input.PressKey(VK_RIGHT, ssCtrl));
  EXPECT_EQ(Form1->Label1->Left(), shown_left);
}

TEST_F(SelectionRulesTest, NudgesAndArrangingStopSizesAtZeroWhileTheArrowButtonsDoNot) {
  SelectOnForm1("Label1");
  const int width = Form1->Label1->Width();
  for (int i = 0; i < width + 6; ++i) input.PressKey(VK_LEFT, ssCtrl | ssShift);
  EXPECT_EQ(Form1->Label1->Width(), 0);
  EXPECT_EQ(Readout(), "Left 16  Top 32  Width 0  Height 16");

  // The arrow buttons keep their arithmetic: a width can go below 0.
  input.Click(*Editor().RBSizeChange);
  input.TypeText(*Editor().edComponentShift, "6");
  input.Click(*Editor().btnComponentLeft);
  EXPECT_EQ(BoundsOf(*Form1->Label1), (Bounds{16, 32, -6, 16}));
  EXPECT_THAT(TakeMessages(), IsEmpty());

  // Given that width, the others of the selection stop at 0.
  SelectComponent("Label2");
  AddOrRemove("Label1");
  ASSERT_TRUE(input.PressKey('W', ssCtrl | ssShift));
  EXPECT_EQ(Form1->Label2->Width(), 0);
  EXPECT_EQ(Form1->Label1->Width(), -6) << "the focused control keeps its own width";
}

struct ButtonCase {
  TMouseButton button;
  const char* what;
};

TEST_F(SelectionRulesTest, AGraphicControlFollowsADragOfAnyButtonOutOfItsRectangle) {
  for (const ButtonCase& c :
       {ButtonCase{mbLeft, "left"}, ButtonCase{mbRight, "right"}, ButtonCase{mbMiddle, "middle"}}) {
    SelectOnForm1("Label1");
    const Bounds before = BoundsOf(*Form1->Label1);
    input.Press(*Form1->Label1, c.button, 5, 5);
    // One move far out of the label, over the panel it lies on.
    input.Move(*Form1->Panel1, before.left + 5 + 60, before.top + 5 + 30);
    EXPECT_EQ(BoundsOf(*Form1->Label1),
              (Bounds{before.left + 60, before.top + 30, before.width, before.height}))
        << c.what;
    input.Release(*Form1->Panel1, c.button, before.left + 5 + 60, before.top + 5 + 30);
    EXPECT_EQ(GetCaptureControl(), nullptr) << c.what;
    // The release ended the drag: a later move over the label moves nothing.
    input.Move(*Form1->Label1, 1, 1);
    EXPECT_EQ(Form1->Label1->Left(), before.left + 60) << c.what;
    Undo();
    EXPECT_EQ(BoundsOf(*Form1->Label1), before) << c.what;
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(SelectionRulesTest, ReturnInTheListSelectsTheHighlightedItemAsAReleaseDoes) {
  OpenEditor();
  ChooseForm("Form1");
  TListBox& list = *Editor().LBComponentSelect;
  const auto highlight = [&](std::string_view name) {
    DispatchListRowSelected(list, list.Items().IndexOf(name));
  };
  input.Focus(list);
  highlight("Label1");
  EXPECT_TRUE(input.PressKey(VK_RETURN));
  EXPECT_EQ(Selected(), std::vector<TControl*>{Form1->Label1});
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Label1 is at (16, 32)");
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{14, 30}));

  highlight("Label2");
  EXPECT_TRUE(input.PressKey(VK_RETURN, ssCtrl));
  EXPECT_EQ(Selected(), (std::vector<TControl*>{Form1->Label1, Form1->Label2}));
  EXPECT_TRUE(input.PressKey(VK_RETURN, ssCtrl));
  EXPECT_EQ(Selected(), std::vector<TControl*>{Form1->Label1});

  // Elsewhere Return is the focused control's.
  input.Focus(*Editor().edComponentShift);
  highlight("Button1");
  EXPECT_FALSE(input.PressKey(VK_RETURN));
  EXPECT_EQ(Selected(), std::vector<TControl*>{Form1->Label1});
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

}  // namespace
