/*
 * Tests selecting several of Form1's controls in the editor and changing them together. Plain and
 * Ctrl releases on the component list build the selection; its last control is FocusComponent and
 * wears the black handles, the others wear hollow marks. Drags, nudges and the controls of
 * ModifyConponentForm then change the whole group as one step, which the tests show by undoing and
 * redoing it. The selection outlives a single case, so the tests that loop over cases begin each
 * with a plain release and undo what they moved.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/ProgramFixture.h"
#include "editor/marks/HandlePlaces.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

// Button1 (41, 41, 73 x 24) and Memo1 (176, 41, 217 x 176) stand on TabSheet1; Label1 and the
// other labels on Panel1.
class MultiSelectionTest : public ProgramTest {
 protected:
  // Form1 has to be chosen before any test selects by name, because the names used here are those
  // of Form1's controls.
  void SetUp() override {
    ProgramTest::SetUp();
    OpenEditor();
    ChooseForm("Form1");
  }

  // A release with Ctrl held toggles one control's place in the selection and leaves the others as
  // they are, save that the last one left is not removed.
  void AddOrRemove(std::string_view name) { SelectComponent(name, mbLeft, ssCtrl); }

  // The names come in the order of selection, so a control removed and added again moves to the
  // end.
  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    for (const TControl* control : Tools().Selected().Selected()) {
      names.push_back(control->Name());
    }
    return names;
  }

  // The marks are looked up over the whole form, so controls on TabSheet1 and on Panel1 are both
  // covered.
  std::vector<Mark> HollowHandles() { return MarksOver(*Form1, MarkGroup::HollowHandles); }

  // Checks the black handles around FocusComponent and the hollow ones around each other
  // selected control: eight each, at the black handles' places, drawn over the form.
  void ExpectHandlesOnTheSelection(const std::string& what) {
    const std::vector<TControl*> selected = Tools().Selected().Selected();
    // The focus is read with back(), which needs at least one element. The assertion leaves this
    // helper only; the calling test goes on.
    ASSERT_FALSE(selected.empty()) << what;
    const TControl& focus = *selected.back();
    // The handles are 4 pixels square and centred on the corner: with Button1 at (41, 41) the
    // top-left one stands at (39, 39).
    EXPECT_EQ(GrabHandleAt("TL"), (TPoint{focus.Left() - 2, focus.Top() - 2})) << what;
    // The black handles are children of the focus's own parent, so their positions compare
    // directly with its Left and Top.
    EXPECT_EQ(GrabHandle("TL").Parent(), focus.Parent()) << what;
    const std::vector<Mark> squares = MarksOver(focus, MarkGroup::HollowHandles);
    // A single selected control gives 8 * 0, so this also checks that it has no hollow handles.
    ASSERT_EQ(squares.size(), 8 * (selected.size() - 1)) << what;
    // The loop stops before the last control, the focus, which has the black handles instead.
    for (std::size_t other = 0; other + 1 < selected.size(); ++other) {
      const TControl& control = *selected[other];
      // The hollow marks are placed in the form's coordinates, unlike the black handles, so the
      // control's bounds are converted first.
      const auto places = HandlePlaces(BoundsOnForm(control));
      for (std::size_t slot = 0; slot < places.size(); ++slot) {
        // The marks lie in selection order, eight in a row for each control: slot 3 of the second
        // control is mark 11.
        const Mark& square = squares[other * 8 + slot];
        EXPECT_EQ(square.bounds, (Bounds{places[slot].x, places[slot].y, 4, 4}))
            << what << ": " << control.Name() << " " << slot;
        EXPECT_EQ(square.kind, Mark::Kind::Hollow) << what;
      }
    }
  }
};

// One release on the component list; without ctrl it replaces the selection.
struct Pick {
  const char* name;
  bool ctrl;
};

struct SelectionCase {
  const char* what;
  std::vector<Pick> picks;
  std::vector<std::string> selected;  // FocusComponent last
  const char* status;
};

// All cases run in one program without a reset. Each therefore has to begin with a plain pick,
// which drops what the case before it left selected.
TEST_F(MultiSelectionTest, CtrlAddsOrRemovesAndTheLastSelectedIsTheFocus) {
  const SelectionCase cases[] = {
      {"Ctrl adds",
       {{"Button1", false}, {"Memo1", true}},
       {"Button1", "Memo1"},
       "Memo1 is at (176, 41)"},
      {"controls of other parents too",
       {{"Button1", false}, {"Label1", true}, {"Memo1", true}},
       {"Button1", "Label1", "Memo1"},
       "Memo1 is at (176, 41)"},
      {"Ctrl again removes one that is not the focus",
       {{"Button1", false}, {"Memo1", true}, {"Label1", true}, {"Memo1", true}},
       {"Button1", "Label1"},
       "Label1 is at (16, 32)"},
      {"removing the focus focuses the most recently selected of the rest",
       {{"Label1", false}, {"Button1", true}, {"Memo1", true}, {"Memo1", true}},
       {"Label1", "Button1"},
       "Button1 is at (41, 41)"},
      {"a removed control added again comes last",
       {{"Button1", false}, {"Memo1", true}, {"Button1", true}, {"Button1", true}},
       {"Memo1", "Button1"},
       "Button1 is at (41, 41)"},
      {"a plain release starts over",
       {{"Button1", false}, {"Memo1", true}, {"Label1", true}, {"Memo1", false}},
       {"Memo1"},
       "Memo1 is at (176, 41)"},
      {"a plain release on a selected control starts over with it",
       {{"Button1", false}, {"Memo1", true}, {"Button1", false}},
       {"Button1"},
       "Button1 is at (41, 41)"},
      {"Ctrl on the only selected control keeps it",
       {{"Button1", false}, {"Button1", true}},
       {"Button1"},
       "Button1 is at (41, 41)"},
      {"removing down to one, then Ctrl on it",
       {{"Button1", false}, {"Memo1", true}, {"Memo1", true}, {"Button1", true}},
       {"Button1"},
       "Button1 is at (41, 41)"},
  };
  for (const SelectionCase& c : cases) {
    for (const Pick& pick : c.picks) {
      if (pick.ctrl) {
        AddOrRemove(pick.name);
      } else {
        SelectComponent(pick.name);
      }
    }
    EXPECT_EQ(SelectedNames(), c.selected) << c.what;
    // The expected list must name at least one control, as back() is read from it.
    EXPECT_EQ(FocusComponent->Name(), c.selected.back()) << c.what;
    // The status text reports the focus alone, at its place within its parent: Label1 is at (16,
    // 32) on Panel1.
    EXPECT_EQ(Editor().StatusBar1->SimpleText(), c.status) << c.what;
    ExpectHandlesOnTheSelection(c.what);
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(MultiSelectionTest, CtrlWithNothingSelectedSelectsLikeAPlainRelease) {
  AddOrRemove("Button1");
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Button1"});
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  // Button1's own click would show a message, as it does in the test that closes the editor. None
  // comes while the editor has the button selected.
  input.Click(*Form1->Button1);
  EXPECT_THAT(TakeMessages(), IsEmpty()) << "its click is taken over";
}

TEST_F(MultiSelectionTest, HollowHandlesAreMarksThatAddNoControl) {
  // Both counts are taken before anything is selected, so the handles show up as the difference.
  const int page_controls = Form1->TabSheet1->ControlCount();
  const int form_components = Form1->ComponentCount();
  SelectComponent("Button1");
  AddOrRemove("Memo1");
  const std::vector<Mark> squares = HollowHandles();
  ASSERT_EQ(squares.size(), 8u);
  for (const Mark& square : squares) {
    EXPECT_EQ(square.kind, Mark::Kind::Hollow);
    EXPECT_EQ(square.color, clBlack);
  }
  // The black handles are the page's only new children.
  EXPECT_EQ(Form1->TabSheet1->ControlCount(), page_controls + 8);
  EXPECT_EQ(Form1->ComponentCount(), form_components);

  // They go with their control's place in the selection.
  AddOrRemove("Button1");
  // Ctrl on Button1 leaves Memo1 alone in the selection, with black handles only.
  EXPECT_THAT(HollowHandles(), IsEmpty());
}

// The grabbed control is once Button1, which is not the focus, and once Memo1, which is. The
// result has to be the same.
TEST_F(MultiSelectionTest, DraggingAnySelectedControlMovesAllByOneOffsetAsOneStep) {
  for (const char* grabbed : {"Button1", "Memo1"}) {
    SelectComponent("Button1");
    AddOrRemove("Memo1");
    TControl& control =
        grabbed == std::string("Button1") ? static_cast<TControl&>(*Form1->Button1) : *Form1->Memo1;
    input.Press(control, mbLeft, 10, 5);
    // From (10, 5) to (20, 8) is 10 right and 3 down, so Button1 now stands at (51, 44). The next
    // move adds 10 and 7, which makes (61, 51).
    input.Move(control, 20, 8);
    // Each move is in the control's coordinates where it stands now: 10 px right, 7 down more.
    input.Move(control, 20, 12);
    // The controls have followed the pointer, so the point of the press is again under it and the
    // release adds no offset.
    input.Release(control, mbLeft, 10, 5);
    EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{61, 51, 73, 24})) << grabbed;
    EXPECT_EQ(BoundsOf(*Form1->Memo1), (Bounds{196, 51, 217, 176})) << grabbed;
    ExpectHandlesOnTheSelection(grabbed);

    // One Undo has to bring back both controls; a step for each control would leave one of them
    // displaced.
    Undo();
    EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24})) << grabbed;
    EXPECT_EQ(BoundsOf(*Form1->Memo1), (Bounds{176, 41, 217, 176})) << grabbed;
    ExpectHandlesOnTheSelection(grabbed);
    Redo();
    EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{61, 51, 73, 24})) << grabbed;
    EXPECT_EQ(BoundsOf(*Form1->Memo1), (Bounds{196, 51, 217, 176})) << grabbed;
    // Puts the controls back for the second round, which expects the same starting places.
    Undo();
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// With Ctrl the grabbed control snaps and the others keep their offset to it. The selected
// controls and the hollow handles are no lines to snap to: they move with the drag.
TEST_F(MultiSelectionTest, WithCtrlTheGrabbedControlSnapsAndTheOthersFollow) {
  struct Case {
    const char* what;
    // How far the pointer travels to the right from the press, in pixels.
    int travel_x;
    TShiftState shift;
    int button1_left;  // Memo1 keeps 135 pixels to its right
  };
  const Case cases[] = {
      {"2 px off the page's left edge, snapped", -39, ssCtrl, 0},
      {"2 px off the page's left edge, not snapped", -39, 0, 2},
      {"near its own hollow handles, which are no lines", 3, ssCtrl, 44},
      {"near where Memo1 stood, which is no line", 60, ssCtrl, 101},
  };
  for (const Case& c : cases) {
    SelectComponent("Memo1");
    AddOrRemove("Button1");
    // The first Ctrl release on Memo1 removes it and the second adds it at the end. Memo1 is then
    // the focus, and the grabbed Button1 is one of the others.
    AddOrRemove("Memo1");
    AddOrRemove("Memo1");
    ASSERT_EQ(SelectedNames(), (std::vector<std::string>{"Button1", "Memo1"}));
    // A travel of -39 puts Button1 at 2, which Ctrl snaps to 0. A travel of 60 puts its right edge
    // at 101 + 73 = 174, 2 pixels short of Memo1's old left edge at 176, and it must stay there.
    input.Drag(*Form1->Button1, {10, 5}, {10 + c.travel_x, 5}, mbLeft, c.shift);
    EXPECT_EQ(Form1->Button1->Left(), c.button1_left) << c.what;
    EXPECT_EQ(Form1->Memo1->Left(), c.button1_left + 135) << c.what;
    Undo();
    EXPECT_EQ(Form1->Button1->Left(), 41) << c.what;
    EXPECT_EQ(Form1->Memo1->Left(), 176) << c.what;
  }
}

// Escape and closing the editor both end a drag where it stands: the controls keep their new
// places, and the move can be undone.
TEST_F(MultiSelectionTest, EveryDragEndingRecordsTheGroupStep) {
  const std::vector<std::function<void()>> endings = {
      [&] { input.PressKey(VK_ESCAPE); },
      [&] { input.CloseForm(Editor()); },
  };
  for (const auto& end : endings) {
    if (!Editor().Visible()) OpenEditor();
    ChooseForm("Form1");
    SelectComponent("Button1");
    AddOrRemove("Memo1");
    input.Press(*Form1->Memo1, mbLeft, 10, 5);
    input.Move(*Form1->Memo1, 15, 5);
    end();
    // The drag is over by now. Were it still going on, this point, 5 pixels right of the press
    // within the moved Memo1, would shift the group again and Button1 would not be at 46.
    input.Release(*Form1->Memo1, mbLeft, 15, 5);
    // The second ending has closed the editor, so it is opened again before the undo.
    if (!Editor().Visible()) OpenEditor();
    EXPECT_EQ(Form1->Button1->Left(), 46);
    Undo();
    EXPECT_EQ(Form1->Button1->Left(), 41);
    EXPECT_EQ(Form1->Memo1->Left(), 176);
  }
}

// The change takes the input driver as an argument because the cases are built before any test,
// and so any fixture, exists.
struct GroupChangeCase {
  const char* what;
  std::function<void(headless::InputDriver&)> change;
};

// GoogleTest calls this to describe the parameter; otherwise it would print the bytes of the
// struct.
void PrintTo(const GroupChangeCase& c, std::ostream* out) { *out << c.what; }

class GroupChangeTest : public MultiSelectionTest,
                        public ::testing::WithParamInterface<GroupChangeCase> {};

// Only the fact of a change is checked, not its size, so that moves, resizes and font changes can
// share one test.
TEST_P(GroupChangeTest, ChangesEverySelectedControlAsOneStep) {
  input.TypeText(*Editor().edComponentShift, "10");
  SelectComponent("Button1");
  AddOrRemove("Label1");
  AddOrRemove("Memo1");
  // Label1 stands on another parent than the other two, so the step has to span parents.
  const std::vector<TControl*> group{Form1->Button1, Form1->Label1, Form1->Memo1};
  // Takes the states in the order of the group, so two snapshots can be compared as a whole.
  const auto states = [&] {
    std::vector<ControlState> all;
    for (const TControl* control : group) all.push_back(StateOf(*control));
    return all;
  };
  const std::vector<ControlState> original = states();
  GetParam().change(input);
  const std::vector<ControlState> changed = states();
  for (std::size_t i = 0; i < group.size(); ++i) {
    // Each control is checked by itself; one that the change passed over would otherwise go
    // unnoticed by the comparisons after Undo.
    EXPECT_NE(changed[i], original[i]) << group[i]->Name();
  }
  Undo();
  EXPECT_EQ(states(), original);
  Redo();
  EXPECT_EQ(states(), changed);
  Undo();
  // The first Undo takes back the change and this one should find nothing more. An extra step
  // recorded beneath it would show here.
  Undo();
  EXPECT_EQ(states(), original) << "one step";
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// The cases with several key presses check that a run is joined into one step: three nudges, or
// the two keystrokes of "17". The lambdas read ModifyConponentForm only when called, once the
// program is running.
INSTANTIATE_TEST_SUITE_P(
    EveryGroupChange, GroupChangeTest,
    ::testing::Values(
        GroupChangeCase{"an arrow click moving",
                        [](auto& input) { input.Click(*ModifyConponentForm->btnComponentLeft); }},
        GroupChangeCase{"an arrow click resizing",
                        [](auto& input) {
                          // The arrow buttons move or resize by the chosen mode, so the mode is
                          // set before the click.
                          input.Click(*ModifyConponentForm->RBSizeChange);
                          input.Click(*ModifyConponentForm->btnComponentDown);
                        }},
        GroupChangeCase{"a run of three nudges",
                        [](auto& input) {
                          for (int i = 0; i < 3; ++i) input.PressKey(VK_RIGHT, ssCtrl);
                        }},
        GroupChangeCase{"a run of nudges by the step",
                        [](auto& input) {
                          for (int i = 0; i < 2; ++i) input.PressKey(VK_UP, ssAlt);
                        }},
        GroupChangeCase{"a run of resizing nudges",
                        [](auto& input) {
                          for (int i = 0; i < 2; ++i) input.PressKey(VK_DOWN, ssCtrl | ssShift);
                        }},
        GroupChangeCase{"a font style",
                        [](auto& input) { input.Click(*ModifyConponentForm->RBItalic); }},
        GroupChangeCase{"a typed font size of two keystrokes",
                        [](auto& input) { input.TypeText(*ModifyConponentForm->CBSize, "17"); }}));

TEST_F(MultiSelectionTest, ARunOfNudgesEndsWhenTheSelectionChanges) {
  SelectComponent("Button1");
  AddOrRemove("Memo1");
  input.PressKey(VK_RIGHT, ssCtrl);
  // This removes Button1, so the second nudge moves Memo1 alone, to 178. It has the same key as
  // the first but begins a step of its own.
  AddOrRemove("Button1");
  input.PressKey(VK_RIGHT, ssCtrl);
  Undo();
  // Only the second nudge is undone: Memo1 goes from 178 to 177 and Button1 stays at 42. A joined
  // run would have put both back at once.
  EXPECT_EQ(Form1->Memo1->Left(), 177);
  EXPECT_EQ(Form1->Button1->Left(), 42);
  Undo();
  EXPECT_EQ(Form1->Memo1->Left(), 176);
  EXPECT_EQ(Form1->Button1->Left(), 41);
}

TEST_F(MultiSelectionTest, AHandleDragResizesTheFocusAlone) {
  SelectComponent("Button1");
  AddOrRemove("Memo1");
  // The pointer goes 10 right and 5 down, so Memo1 grows from 217 x 176 to 227 x 181 with its
  // top-left corner in place.
  input.Drag(GrabHandle("BR"), {2, 2}, {12, 7});
  EXPECT_EQ(BoundsOf(*Form1->Memo1), (Bounds{176, 41, 227, 181}));
  EXPECT_EQ(BoundsOf(*Form1->Button1), (Bounds{41, 41, 73, 24}));
  ExpectHandlesOnTheSelection("after the resize");
  Undo();
  EXPECT_EQ(BoundsOf(*Form1->Memo1), (Bounds{176, 41, 217, 176}));
}

TEST_F(MultiSelectionTest, ClosingTheEditorKeepsTheFocusAndDropsTheOthers) {
  const int form_controls = Form1->ControlCount();
  SelectComponent("Button2");
  AddOrRemove("Label1");
  AddOrRemove("Button1");
  // Two controls besides the focus, Button1, with eight marks each.
  EXPECT_EQ(HollowHandles().size(), 16u);
  input.CloseForm(Editor());

  EXPECT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Button1"});
  EXPECT_THAT(HollowHandles(), IsEmpty());
  EXPECT_EQ(Form1->ControlCount(), form_controls);
  input.Click(*Form1->Button1);
  // Button1 has its own click back, although it is still FocusComponent.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"TTabSheet"});
  // Label1 was selected before the close; the drag must no longer move it.
  input.Drag(*Form1->Label1, {2, 2}, {20, 20});
  EXPECT_EQ(BoundsOf(*Form1->Label1), (Bounds{16, 32, 41, 16}));
  input.Click(*Form1->Button2);
  EXPECT_TRUE(Editor().Visible()) << "Button2 opens the editor again";

  // The kept focus shows no handles, so a Ctrl release starts a selection the user can see.
  ChooseForm("Form1");
  AddOrRemove("Memo1");
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Memo1"});
  AddOrRemove("Button1");
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Memo1", "Button1"}));
  // Memo1 follows by the same 5 pixels, from 176 to 181, so the new selection drags as a group.
  input.Drag(*Form1->Button1, {10, 5}, {15, 5});
  EXPECT_EQ(Form1->Memo1->Left(), 181);
}

// Neither the hollow handles nor anything else of a multi-selection reaches the files.
TEST_F(MultiSelectionTest, SavingWithSeveralSelectedWritesWhatSavingWithOneDoes) {
  // Saves with the left and then the right button and returns the contents of both files, so that
  // one comparison covers them.
  const auto save_both = [&] {
    input.Click(*Editor().btnSave);
    input.Press(*Editor().btnSave, mbRight, 10, 10);
    input.Release(*Editor().btnSave, mbRight, 10, 10);
    return std::vector<std::string>{ReadBytes(Directory() / "ComStyle.cs"),
                                    ReadBytes(Directory() / "LanguageJ.ini")};
  };
  SelectComponent("Button1");
  const std::vector<std::string> single = save_both();
  // Without these checks, files that were empty both times would count as equal.
  ASSERT_FALSE(single[0].empty());
  ASSERT_FALSE(single[1].empty());
  AddOrRemove("Memo1");
  AddOrRemove("Label1");
  AddOrRemove("Label2");
  EXPECT_EQ(save_both(), single);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

}  // namespace
