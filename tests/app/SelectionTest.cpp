/*
 * Drives the form editor through simulated mouse and keyboard input and checks what selecting a
 * control does: the name and place in the status bar, the grab handles around it and the takeover
 * of its mouse events. A test opens the editor, chooses a form and picks a component from the
 * list; from then on presses and moves on that control drag it instead of running its own
 * handlers. FocusComponent is the shared state that says which control is selected. Selecting
 * another control or closing the editor gives the events back, and several tests click Button1 or
 * Button2 to see that.
 */
#include <filesystem>

#include "app/ProgramFixture.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

class SelectionTest : public ProgramTest {
 protected:
  // The loops call this again for the next case without restarting the program, so changes made to
  // the controls carry over from case to case.
  void OpenForm1() {
    OpenEditor();
    ChooseForm("Form1");
  }

  // Moves FocusComponent with the arrow buttons in "Position Move": `left` pixels to the left,
  // then `up` pixels up.
  void MoveByArrows(const char* left, const char* up) {
    // The arrow buttons share one step box, so it is retyped between the two clicks. A negative
    // step moves the other way: a left step of -24 takes Memo1 from x = 176 to 200.
    input.TypeText(*Editor().edComponentShift, left);
    input.Click(*Editor().btnComponentLeft);
    input.TypeText(*Editor().edComponentShift, up);
    input.Click(*Editor().btnComponentUp);
  }
};

struct StatusCase {
  const char* name;
  const char* left_step;
  const char* up_step;
  const char* status;
};

TEST_F(SelectionTest, StatusBarShowsTheNameAndPositionOfTheSelectedControl) {
  // Label1 starts at (16, 32), so 19 left and 20 up give 16 - 19 = -3 and 32 - 20 = 12. The Label9
  // case goes close to the ends of int: 16 - 2147483647 = -2147483631.
  const StatusCase cases[] = {
      {"Button1", "0", "0", "Button1 is at (41, 41)"},
      {"Label1", "19", "20", "Label1 is at (-3, 12)"},
      {"Memo1", "-24", "1041", "Memo1 is at (200, -1000)"},
      {"Panel1", "440", "64", "Panel1 is at (0, 0)"},
      {"Label9", "2147483647", "-2147483647", "Label9 is at (-2147483631, 2147483647)"},
  };
  OpenForm1();
  for (const StatusCase& c : cases) {
    SelectComponent(c.name);
    MoveByArrows(c.left_step, c.up_step);
    // Selects again because the expected text is the one written on selection; a drag, for one,
    // leaves the old position in the status bar.
    SelectComponent(c.name);
    EXPECT_EQ(Editor().StatusBar1->SimpleText(), c.status);
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(SelectionTest, AReleaseOfAnyButtonWithAnyKeysSelects) {
  struct Case {
    TMouseButton button;
    TShiftState shift;
  };
  for (const Case& c : {Case{mbLeft, 0}, Case{mbRight, 0}, Case{mbMiddle, 0}, Case{mbLeft, ssCtrl},
                        Case{mbRight, ssShift | ssAlt}}) {
    OpenForm1();
    // Starts from Label1, which lies on Panel1, so the handles have to change their parent to
    // TabSheet1 and the checks cannot pass on what the previous case left selected.
    SelectComponent("Label1");
    SelectComponent("Button1", c.button, c.shift);
    const int button = static_cast<int>(c.button);
    EXPECT_EQ(FocusComponent, Form1->Button1) << button;
    EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)") << button;
    // The corner handle lies 2 px up and left of the control's corner: 41 - 2 = 39.
    EXPECT_EQ(GrabHandleAt("TL"), (TPoint{39, 39})) << button;
    EXPECT_EQ(GrabHandle("TL").Parent(), Form1->TabSheet1) << button;
  }
}

TEST_F(SelectionTest, SelectingTheSameControlTwiceIsLikeSelectingItOnce) {
  OpenForm1();
  SelectComponent("Button1");
  // The second selection must not take the editor's handlers for the button's own ones, or the
  // message checked at the end would not come back.
  SelectComponent("Button1");
  EXPECT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  // The bottom right handle: 41 + 73 - 2 = 112 and 41 + 24 - 2 = 63.
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{112, 63}));
  input.Click(*Form1->Button1);
  EXPECT_THAT(TakeMessages(), IsEmpty()) << "a selected control's click is taken over";

  // Button1's own click comes back once another control is selected.
  SelectComponent("Label1");
  input.Click(*Form1->Button1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"TTabSheet"});
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
}

TEST_F(SelectionTest, AReleaseOverNoItemSelectsNothingAndShowsNoError) {
  struct Case {
    const char* what;
    const char* typed_form;  // typed into the form box first, or null
    int top_index;
    TPoint release;
    TMouseButton button;
  };
  const Case cases[] = {
      {"on an empty list", "NoSuchForm", 0, {10, 8}, mbLeft},
      {"below the last item", nullptr, 16, {10, 40}, mbLeft},
      {"below the last item, right button", nullptr, 16, {10, 40}, mbRight},
      {"left of the list", nullptr, 0, {-1, 8}, mbLeft},
      {"above the list", nullptr, 0, {10, -1}, mbLeft},
      {"right of the list", nullptr, 0, {5000, 8}, mbMiddle},
      {"just below the client area", nullptr, 0, {10, 176}, mbLeft},
  };
  for (const Case& c : cases) {
    OpenForm1();
    // With Button1 selected first, a release that hits no item has to leave that selection, its
    // status text and its handles as they were.
    SelectComponent("Button1");
    TListBox& list = *Editor().LBComponentSelect;
    // The last case releases at y = 176, the first row outside a client area of rows 0 to 175, so
    // it tests the edge only at this height.
    ASSERT_EQ(list.ClientHeight(), 176);
    // A form name that matches nothing leaves the component list empty; OpenForm1 fills it again
    // for the next case.
    if (c.typed_form) input.TypeText(*Editor().CBFormSelect, c.typed_form);
    input.ScrollTo(list, c.top_index);
    input.Press(list, c.button, c.release.x, c.release.y);
    input.Release(list, c.button, c.release.x, c.release.y);

    EXPECT_EQ(FocusComponent, Form1->Button1) << c.what;
    EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)") << c.what;
    EXPECT_EQ(GrabHandleAt("TL"), (TPoint{39, 39})) << c.what;
    EXPECT_EQ(GrabHandle("TL").Parent(), Form1->TabSheet1) << c.what;
    EXPECT_TRUE(Backend().TakeShownBoxes().empty()) << c.what;
    // Keeps the scroll position of this case from carrying over into the next one.
    input.ScrollTo(list, 0);
  }
}

TEST_F(SelectionTest, ANonControlIsNotSelected) {
  OpenForm1();
  SelectComponent("Button1");
  // A listed item whose object is no control: the walk up its class chain finds no TControl.
  Editor().LBComponentSelect->Items().InsertObject(0, "Font", &Form1->Button1->Font());
  SelectComponent("Font");
  // The rejected item leaves the earlier selection in place.
  EXPECT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  EXPECT_EQ(Editor().WalkClass, nullptr);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

class ControlDragTest : public SelectionTest, public ::testing::WithParamInterface<TMouseButton> {};

// The pointer stays over the control it drags, so every move reaches the control itself.
TEST_P(ControlDragTest, TheGrabbedPointStaysUnderThePointer) {
  const TMouseButton button = GetParam();
  OpenForm1();
  SelectComponent("Button1");
  TButton& button1 = *Form1->Button1;
  const TPoint grabbed{10, 5};
  // Kept in screen coordinates because the control moves under the pointer, which changes the
  // client coordinates of the same screen point.
  const TPoint start = button1.ClientToScreen(grabbed);
  input.Press(button1, button, grabbed.x, grabbed.y);

  struct Step {
    TPoint travel;  // of the pointer since the press, on the screen
    Bounds bounds;
  };
  // Travel counts from the press, not from the step before: {7, 3} gives 41 + 7 = 48 and 41 + 3 =
  // 44, and {27, -8} then gives 68 and 33. The repeated {-50, -60} is a move without new travel
  // and must leave the control where it is.
  for (const Step& step : {Step{{7, 3}, {48, 44, 73, 24}}, Step{{27, -8}, {68, 33, 73, 24}},
                           Step{{-50, -60}, {-9, -19, 73, 24}}, Step{{-50, -60}, {-9, -19, 73, 24}},
                           Step{{500, 0}, {541, 41, 73, 24}}}) {
    const TPoint pointer{start.x + step.travel.x, start.y + step.travel.y};
    // Converted anew in each step, as the control has moved. In the second step it stands at (48,
    // 44), so the pointer is at 10 + 27 - 7 = 30 and 5 - 8 - 3 = -6 in its client area.
    const TPoint over_control = button1.ScreenToClient(pointer);
    input.Move(button1, over_control.x, over_control.y);
    EXPECT_EQ(BoundsOf(button1), step.bounds);
    EXPECT_EQ(button1.ScreenToClient(pointer), grabbed);
    EXPECT_EQ(GrabHandleAt("TL"), (TPoint{step.bounds.left - 2, step.bounds.top - 2}));
  }
  // The control has followed the pointer, so the release falls on the grabbed point again.
  input.Release(button1, button, grabbed.x, grabbed.y);

  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{539, 39}));
  EXPECT_EQ(GrabHandleAt("BR"), (TPoint{612, 63}));
  // A drag does not rewrite the status bar, which still shows the place at the time of selection.
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  EXPECT_FALSE(Editor().TargetDragging);

  // Moving over the control with no button held drags nothing.
  input.Move(button1, 30, 20);
  EXPECT_EQ(BoundsOf(button1), (Bounds{541, 41, 73, 24}));
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ControlDragTest,
                         ::testing::Values(mbLeft, mbRight, mbMiddle));

TEST_F(SelectionTest, OneDragInOneMoveMovesByThePointersTravel) {
  OpenForm1();
  SelectComponent("Label1");
  // Both points are in Label1's client coordinates before the drag, so the travel is -20 - 3 = -23
  // and 30 - 4 = 26, from (16, 32) to (-7, 58).
  input.Drag(*Form1->Label1, {3, 4}, {-20, 30});
  EXPECT_EQ(BoundsOf(*Form1->Label1), (Bounds{-7, 58, 41, 16}));
  // CR sits halfway down the right edge: -7 + 41 - 2 = 32 across and 58 + 16 / 2 = 66 down.
  EXPECT_EQ(GrabHandleAt("CR"), (TPoint{32, 66}));
}

// Without Ctrl nothing snaps: the arithmetic of the drag holds to the pixel, next to the lines
// of Label1's siblings and of its parent's edge too.
TEST_F(SelectionTest, APlainDragFollowsThePointerToThePixel) {
  struct Case {
    const char* what;
    const char* handle;  // nullptr: Label1 itself
    TPoint travel;
    Bounds bounds;  // of Label1, which starts at (16, 32, 41 x 16) on Panel1
  };
  const Case cases[] = {
      {"2 px right, 2 px off Label2's left edge", nullptr, {2, 0}, {18, 32, 41, 16}},
      {"20 px right and 17 down", nullptr, {20, 17}, {36, 49, 41, 16}},
      {"3 px past the panel's left edge", nullptr, {-19, -20}, {-3, 12, 41, 16}},
      {"the right edge 2 px right", "CR", {2, 0}, {16, 32, 43, 16}},
      {"the bottom edge 2 px down, 2 px off Label2's top", "BC", {0, 2}, {16, 32, 41, 18}},
  };
  for (const Case& c : cases) {
    OpenForm1();
    SelectComponent("Label1");
    // Puts back what the previous case moved or resized. This bypasses the editor, so Label1 is
    // selected again to have the handles laid around the restored bounds before one of them is
    // grabbed.
    Form1->Label1->SetBounds(16, 32, 41, 16);
    SelectComponent("Label1");
    // The cast gives both branches the common type TControl, as a handle and a label are of
    // different classes.
    TControl& grabbed = c.handle ? static_cast<TControl&>(GrabHandle(c.handle)) : *Form1->Label1;
    // On a handle the travel changes the size instead of the place: 2 px on CR takes the width
    // from 41 to 43.
    input.Drag(grabbed, {2, 2}, {2 + c.travel.x, 2 + c.travel.y});
    EXPECT_EQ(BoundsOf(*Form1->Label1), c.bounds) << c.what;
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

using ControlDragOrderTest = Button1RecordingTest;

TEST_F(ControlDragOrderTest, ADragStepMovesHorizontallyFirst) {
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Button1");
  // The result is dropped so that changes from before the press do not count below.
  Recorder().TakeChanges();
  input.Press(*Form1->Button1, mbLeft, 10, 5);
  input.Move(*Form1->Button1, 13, 9);
  // The move from (10, 5) to (13, 9) is a travel of (3, 4), applied as two changes of the bounds:
  // left from 41 to 44, then top from 41 to 45.
  EXPECT_EQ(Recorder().TakeBounds(), (std::vector<Bounds>{{44, 41, 73, 24}, {44, 45, 73, 24}}));
  input.Release(*Form1->Button1, mbLeft, 10, 5);
}

TEST_F(SelectionTest, Button2OpensTheEditorAgainOnceAnotherControlIsSelected) {
  OpenForm1();
  SelectComponent("Button2");
  // Button2's own click handler opens the editor. Selecting Button1 has to give it back, which the
  // click at the end shows.
  SelectComponent("Button1");
  input.CloseForm(Editor());
  ASSERT_FALSE(Editor().Visible());
  input.Click(*Form1->Button2);
  EXPECT_TRUE(Editor().Visible());
}

TEST_F(SelectionTest, ClosingTheEditorGivesTheSelectedControlItsEventsBack) {
  OpenForm1();
  SelectComponent("Button2");
  input.CloseForm(Editor());
  // Button2 was still selected when the editor closed, so closing alone has to restore its
  // handler.
  input.Click(*Form1->Button2);
  EXPECT_TRUE(Editor().Visible());

  // The click on Button2 has opened the editor, so no OpenEditor is needed here.
  ChooseForm("Form1");
  SelectComponent("Button1");
  input.CloseForm(Editor());
  // A drag that ends on the button is a click of it again, and moves nothing.
  input.Drag(*Form1->Button1, {10, 5}, {30, 10});
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"TTabSheet"});
}

TEST_F(SelectionTest, AControlSelectedEarlierNeverMovesTheCurrentOne) {
  OpenForm1();
  SelectComponent("Button1");
  SelectComponent("Label1");
  TButton& button1 = *Form1->Button1;
  // Button1 has its own handlers back, so this press must not start a drag of Label1, the control
  // FocusComponent now names.
  input.Press(button1, mbRight, 10, 5);
  for (const TPoint to : {TPoint{15, 8}, TPoint{20, 11}, TPoint{40, 30}}) {
    input.Move(button1, to.x, to.y);
  }
  // The press on Button1 started no drag-move: the pointer over Label1 moves nothing either.
  input.Move(*Form1->Label1, 20, 10);
  input.Release(button1, mbRight, 40, 30);

  EXPECT_EQ(BoundsOf(button1), (Bounds{41, 41, 73, 24}));
  EXPECT_EQ(BoundsOf(*Form1->Label1), (Bounds{16, 32, 41, 16}));
  EXPECT_EQ(GrabHandleAt("TL"), (TPoint{14, 30}));
  EXPECT_EQ(FocusComponent, Form1->Label1);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(SelectionTest, FreeingTheSelectedControlLeavesNothingSelected) {
  OpenForm1();
  SelectComponent("Button1");
  ASSERT_EQ(FocusComponent, Form1->Button1);

  delete Form1->Button1;

  // The global has to be cleared when the control dies, or the arrow click below would work on a
  // freed object; with null the click shows a message instead.
  EXPECT_EQ(FocusComponent, nullptr);
  input.Click(*Editor().btnComponentUp);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please select object !!!"});
}

TEST_F(SelectionTest, SelectingTheComponentListDisablesItOnlyUntilTheEditorCloses) {
  OpenEditor();
  // The editor can edit itself: here its own component list becomes the selected control.
  ChooseForm("ModifyConponentForm");
  SelectComponent("LBComponentSelect");
  EXPECT_EQ(FocusComponent, Editor().LBComponentSelect);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "LBComponentSelect is at (9, 105)");

  // The list's mouse events now belong to the editor's dragging, so choosing another item selects
  // nothing and the first selection stays.
  SelectComponent("btnSave");
  EXPECT_EQ(FocusComponent, Editor().LBComponentSelect);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "LBComponentSelect is at (9, 105)");

  input.CloseForm(Editor());
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Button1");
  EXPECT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  EXPECT_EQ(BoundsOf(*Editor().LBComponentSelect), (Bounds{9, 105, 312, 176}));
}

TEST_F(SelectionTest, SelectingTheSaveButtonDisablesItOnlyUntilTheEditorCloses) {
  const std::filesystem::path layout_file = Directory() / "ComStyle.cs";
  const std::filesystem::path language_file = Directory() / "LanguageJ.ini";
  // The reference can be taken before the editor opens: the form exists hidden from the program's
  // start, and closing hides it without freeing it.
  TButton& save = *Editor().btnSave;
  OpenEditor();
  ChooseForm("ModifyConponentForm");
  SelectComponent("btnSave");
  // While the button is selected, neither a left click nor a right press and release writes a
  // file.
  input.Click(save);
  input.Press(save, mbRight, 10, 10);
  input.Release(save, mbRight, 10, 10);
  EXPECT_FALSE(std::filesystem::exists(layout_file));
  EXPECT_FALSE(std::filesystem::exists(language_file));

  input.CloseForm(Editor());
  OpenEditor();
  // No other control was selected in between, so closing the editor alone must have given the
  // button its events back. The layout file is expected after the left click, the language file
  // after the right press and release.
  input.Click(save);
  EXPECT_TRUE(std::filesystem::exists(layout_file));
  input.Press(save, mbRight, 10, 10);
  input.Release(save, mbRight, 10, 10);
  EXPECT_TRUE(std::filesystem::exists(language_file));
}

}  // namespace
