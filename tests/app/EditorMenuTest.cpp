// The editor's context menu: where it opens, what it offers, and what its entries do.

#include <filesystem>
#include <string>
#include <vector>

#include "app/ProgramFixture.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

// Adds right clicks and a readable form of the open menu to the program fixture.
class EditorMenuTest : public ProgramTest {
 protected:
  // Press and release go to the same point, in the control's own coordinates, so this is a click
  // and not a drag.
  void RightClick(TControl& control, int x, int y) {
    input.Press(control, mbRight, x, y);
    input.Release(control, mbRight, x, y);
  }

  // Null while no menu is open, which is how the tests see that a click opened nothing.
  const headless::ShownMenu* Shown() { return Backend().ShownPopupMenu(); }

  // The captions of the menu's entries, each followed by " (off)" when it is disabled.
  std::vector<std::string> Entries() {
    // Needs an open menu, since Shown() is dereferenced unchecked; tests call this after a right
    // click that must have opened one. Separators are left out, so indexes count entries only.
    std::vector<std::string> entries;
    for (const MenuItem& item : Shown()->menu->Items()) {
      if (item.separator) continue;
      entries.push_back(item.caption + (item.enabled ? "" : " (off)"));
    }
    return entries;
  }

  void SelectAlso(std::string_view name) { SelectComponent(name, mbLeft, ssCtrl); }
};

// The menu must open at the clicked point, converted from the control's coordinates to the
// screen's.
TEST_F(EditorMenuTest, ARightClickOnTheEditorsOwnSurfaceOpensTheMenuThere) {
  OpenEditor();
  struct Place {
    const char* what;
    TControl* control;
    TPoint point;
  };
  const Place places[] = {
      {"the editor's background", &Editor(), {300, 40}},
      {"a caption", Editor().Label3, {5, 5}},
      {"a group box's frame", Editor().GBComponentPos, {3, 30}},
      {"the status bar", Editor().StatusBar1, {5, 5}},
  };
  for (const Place& place : places) {
    RightClick(*place.control, place.point.x, place.point.y);
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(Shown(), nullptr) << place.what;
    EXPECT_EQ(Shown()->point, place.control->ClientToScreen(place.point)) << place.what;
    // Closed before the next place, so that a menu left open cannot pass for a new one.
    input.DismissMenu();
  }
}

// Controls that already use the right button keep it, and the menu opens for none of them.
TEST_F(EditorMenuTest, TheRightButtonKeepsEveryMeaningItHadElsewhere) {
  SelectOnForm1("Label1");
  struct Place {
    const char* what;
    TControl* control;
  };
  const Place places[] = {
      {"Form1", Form1},
      {"the selected control, which a right drag moves", Form1->Label1},
      {"the component list, where a release selects", Editor().LBComponentSelect},
      {"a style button", Editor().RBItalic},
  };
  for (const Place& place : places) {
    RightClick(*place.control, 2, 2);
    EXPECT_EQ(Shown(), nullptr) << place.what;
  }
  // The Save button's right press still writes the language file.
  RightClick(*Editor().btnSave, 5, 5);
  EXPECT_EQ(Shown(), nullptr);
  // The file is the evidence that the press still reached the Save button's own handler.
  EXPECT_TRUE(std::filesystem::exists(Directory() / "LanguageJ.ini"));
  // A selected caption of the editor is dragged by its right button, not given the menu.
  ChooseForm("ModifyConponentForm");
  // The selection makes the difference: the same caption, clicked at the same point while not
  // selected, opens the menu in the test above.
  SelectComponent("Label3");
  RightClick(*Editor().Label3, 5, 5);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(EditorMenuTest, ArrangeEntriesAreOfferedOnlyWhenTheSelectionAllowsThem) {
  // Index 0 is the pick, which stays enabled throughout; 1 to 8 align or size and need two
  // controls on one parent; 9 and 10 space out and need three.
  const std::vector<std::string> all_off = {"Pick a Control",
                                            "Align Left Edges (off)",
                                            "Align Right Edges (off)",
                                            "Align Top Edges (off)",
                                            "Align Bottom Edges (off)",
                                            "Align Centres on a Vertical Line (off)",
                                            "Align Centres on a Horizontal Line (off)",
                                            "Make Same Width (off)",
                                            "Make Same Height (off)",
                                            "Space Evenly Across (off)",
                                            "Space Evenly Down (off)"};
  SelectOnForm1("Label1");
  RightClick(Editor(), 300, 40);
  EXPECT_EQ(Entries(), all_off) << "one control";
  input.DismissMenu();

  SelectAlso("Button1");
  RightClick(Editor(), 300, 40);
  EXPECT_EQ(Entries(), all_off) << "two controls on two parents";
  input.DismissMenu();

  // A plain selection drops Button1, leaving two labels of one panel once Label1 is added.
  SelectComponent("Label2");
  SelectAlso("Label1");
  RightClick(Editor(), 300, 40);
  std::vector<std::string> two_on_a_panel = all_off;
  // The suffix " (off)" has 6 characters, so this turns "Make Same Width (off)" into "Make Same
  // Width". Entries 9 and 10 keep theirs, as two controls are too few to space out.
  for (size_t i = 1; i <= 8; ++i) two_on_a_panel[i].resize(two_on_a_panel[i].size() - 6);
  EXPECT_EQ(Entries(), two_on_a_panel);
  input.DismissMenu();

  // The third label on the panel enables the last two entries; Contains compares whole captions,
  // so one still marked off would not match.
  SelectAlso("Label5");
  RightClick(Editor(), 300, 40);
  EXPECT_THAT(Entries(), ::testing::Contains("Space Evenly Across"));
  EXPECT_THAT(Entries(), ::testing::Contains("Space Evenly Down"));
}

// Reads the menu object directly, without opening it. The letters are the ones the key test for
// arranging presses, so a changed key has to be changed in both places.
TEST_F(EditorMenuTest, EachEntryShowsItsKey) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Pick a Control", "Ctrl+Shift+C"},
      {"Align Left Edges", "Ctrl+Shift+L"},
      {"Align Right Edges", "Ctrl+Shift+R"},
      {"Align Top Edges", "Ctrl+Shift+T"},
      {"Align Bottom Edges", "Ctrl+Shift+B"},
      {"Align Centres on a Vertical Line", "Ctrl+Shift+V"},
      {"Align Centres on a Horizontal Line", "Ctrl+Shift+M"},
      {"Make Same Width", "Ctrl+Shift+W"},
      {"Make Same Height", "Ctrl+Shift+H"},
      {"Space Evenly Across", "Ctrl+Shift+A"},
      {"Space Evenly Down", "Ctrl+Shift+D"},
  };
  std::vector<std::pair<std::string, std::string>> shown;
  for (const MenuItem& item : Tools().Menu().Menu().Items()) {
    if (!item.separator) shown.emplace_back(item.caption, item.short_cut);
  }
  EXPECT_EQ(shown, expected);
}

// Label5 was added last and has the focus, so Label2 goes from 16 to 104 and Label5 stays. One
// undo must bring back 16 and one redo 104.
TEST_F(EditorMenuTest, AnArrangeEntryArrangesAsOneUndoStep) {
  SelectOnForm1("Label2");  // (16, 56)
  SelectAlso("Label5");     // (104, 32): the focus
  RightClick(Editor(), 300, 40);
  input.ChooseMenuItem("Align Left Edges");
  EXPECT_EQ(Form1->Label2->Left(), 104);
  EXPECT_EQ(Form1->Label5->Left(), 104);
  Undo();
  EXPECT_EQ(Form1->Label2->Left(), 16);
  Redo();
  EXPECT_EQ(Form1->Label2->Left(), 104);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// Choosing the entry only switches the mode on; the right click that follows must neither open a
// menu nor end the mode.
TEST_F(EditorMenuTest, PickAControlEntersPickMode) {
  OpenEditor();
  RightClick(*Editor().GBFontStyle, 3, 30);
  input.ChooseMenuItem("Pick a Control");
  EXPECT_TRUE(Tools().Pick().On());
  // In pick mode the right button opens nothing: all mouse input is the pick's.
  RightClick(Editor(), 300, 40);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(Tools().Pick().On());
}

TEST_F(EditorMenuTest, ShiftF10AndTheMenuKeyOpenTheMenuWhereNoTextFieldHasTheFocus) {
  SelectOnForm1("Label1");
  TListBox& list = *Editor().LBComponentSelect;
  // Only the first pair spells out its type, from which the list's element type is deduced; the
  // second gets by with braces.
  for (const auto& [key, shift] : {std::pair<TKey, TShiftState>{VK_F10, ssShift}, {VK_APPS, 0}}) {
    input.Focus(list);
    EXPECT_TRUE(input.PressKey(key, shift)) << key;
    ASSERT_NE(Shown(), nullptr) << key;
    // A key has no mouse position, so the menu opens at the middle of the focused control's client
    // area, in screen coordinates.
    EXPECT_EQ(Shown()->point,
              list.ClientToScreen({list.ClientWidth() / 2, list.ClientHeight() / 2}))
        << "over the focused list";
    input.DismissMenu();

    // A text field keeps the key for its own menu.
    input.Focus(*Editor().edComponentShift);
    // False means that the editor did not take the key, so the field can still act on it.
    EXPECT_FALSE(input.PressKey(key, shift)) << key;
    EXPECT_EQ(Shown(), nullptr) << key;
  }
}

// Compared word for word, so a change of the selection or pick keys must be carried into these
// texts too.
TEST_F(EditorMenuTest, TheListAndTheFormBoxTellHowToAddAndHowToPick) {
  EXPECT_EQ(Editor().LBComponentSelect->Hint(),
            "Release the mouse over a control to select it; with Ctrl held, add it to the "
            "selection or take it out. Ctrl+Shift+C picks a control by pointing at it.");
  EXPECT_EQ(Editor().CBFormSelect->Hint(),
            "Choose a form to list its controls. Ctrl+Shift+C picks a control of any form by "
            "pointing at it.");
}

}  // namespace
