/*
 * Tests popup menus without a real screen: building the item list, showing the menu, choosing or
 * dismissing, and freeing it at awkward moments. The fixture's menu sends its items to a MenuLog,
 * which writes a line for each handler that runs and can then run a test's own action. Popup hands
 * the menu to the backend and returns; a later call on input_ plays the user, and
 * DispatchMenuItemChosen is also called directly. Tests judge the result by the log and by the
 * menu the backend says is showing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "controls/PopupMenu.h"
#include "rtl/Exception.h"

namespace formlib {
namespace {

// Writes "Sender item" for each item that runs, then runs `then`.
class MenuLog : public TObject {
 public:
  // The handlers differ just in the word they log, so a line tells which item ran.
  void Copy(TObject* sender) { Write(sender, "copy"); }
  void Paste(TObject* sender) { Write(sender, "paste"); }
  void Remove(TObject* sender) { Write(sender, "remove"); }

  std::vector<std::string> lines;
  std::function<void()> then;

 private:
  void Write(TObject* sender, const std::string& item) {
    // The line is written, and the sender's name read, before `then` runs. An action that throws
    // or frees the menu therefore still leaves its line.
    lines.push_back(static_cast<TComponent*>(sender)->Name() + " " + item);
    if (then) then();
  }
};

using Lines = std::vector<std::string>;

// Copy (Ctrl+C), Paste (Ctrl+V, disabled), a separator, Remove.
class PopupMenuTest : public HeadlessTest {
 protected:
  // The indices are Copy 0, Paste 1, separator 2 and Remove 3. Paste is disabled through the index
  // that AddItem returned.
  PopupMenuTest() {
    menu_.SetName("Menu");
    menu_.AddItem("Copy", TNotifyEvent(&MenuLog::Copy, &log_), "Ctrl+C");
    const int paste = menu_.AddItem("Paste", TNotifyEvent(&MenuLog::Paste, &log_), "Ctrl+V");
    menu_.Item(paste).enabled = false;
    menu_.AddSeparator();
    menu_.AddItem("Remove", TNotifyEvent(&MenuLog::Remove, &log_));
  }

  // Null when no menu shows, so tests can compare the answer without checking first.
  const TPopupMenu* Shown() const {
    const headless::ShownMenu* shown = backend_.ShownPopupMenu();
    return shown ? shown->menu : nullptr;
  }

  MenuLog log_;
  // Owned by Application and held by reference, so a test may delete it early but must not use
  // menu_ afterwards.
  TPopupMenu& menu_ = *new TPopupMenu(Application);
};

// A separator takes an index like an item, so "Two" is 2. Item throws for -1 and for 3, the count
// itself.
TEST_F(PopupMenuTest, AddItemAnswersIndicesInOrder) {
  TPopupMenu menu(nullptr);
  EXPECT_EQ(menu.AddItem("One", {}), 0);
  EXPECT_EQ(menu.AddSeparator(), 1);
  EXPECT_EQ(menu.AddItem("Two", {}, "F2"), 2);
  EXPECT_EQ(menu.Count(), 3);
  EXPECT_TRUE(menu.Item(1).separator);
  EXPECT_EQ(menu.Item(2).short_cut, "F2");
  EXPECT_TRUE(menu.Item(2).enabled);
  EXPECT_THROW(menu.Item(3), EListError);
  EXPECT_THROW(menu.Item(-1), EListError);
  menu.Clear();
  EXPECT_EQ(menu.Count(), 0);
}

TEST_F(PopupMenuTest, PopupShowsTheMenuAtTheScreenPointAndReturnsAtOnce) {
  EXPECT_EQ(backend_.ShownPopupMenu(), nullptr);
  menu_.Popup(300, 400);
  ASSERT_EQ(Shown(), &menu_);
  EXPECT_EQ(backend_.ShownPopupMenu()->point, (TPoint{300, 400}));
  // A second Popup while the menu shows moves it to the new point.
  menu_.Popup(10, 20);
  EXPECT_EQ(backend_.ShownPopupMenu()->point, (TPoint{10, 20}));
  // Nothing was chosen, so no handler may have run by the time Popup returned.
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(PopupMenuTest, ChoosingAnItemClosesTheMenuAndRunsItsHandlerWithTheMenuAsSender) {
  // Checked from inside the handler, since afterwards it would be too late to tell whether the
  // menu closed before or after the item ran.
  log_.then = [&] { EXPECT_EQ(Shown(), nullptr) << "the menu still shows as the item runs"; };
  menu_.Popup(300, 400);
  input_.ChooseMenuItem("Remove");
  EXPECT_EQ(log_.lines, (Lines{"Menu remove"}));
  menu_.Popup(300, 400);
  input_.ChooseMenuItem("Copy");
  EXPECT_EQ(log_.lines, (Lines{"Menu remove", "Menu copy"}));
}

// "Paste" is disabled, "Cut" is not in the menu and "" stands for the separator. Each refusal
// leaves the menu showing, so the loop needs no new Popup.
TEST_F(PopupMenuTest, AUserCannotChooseADisabledMissingOrSeparatorItem) {
  menu_.Popup(300, 400);
  for (const char* caption : {"Paste", "Cut", ""}) {
    EXPECT_THROW(input_.ChooseMenuItem(caption), std::logic_error) << caption;
    EXPECT_EQ(Shown(), &menu_) << caption;
  }
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(PopupMenuTest, NoItemCanBeChosenOrDismissedWhileNoMenuShows) {
  EXPECT_THROW(input_.ChooseMenuItem("Copy"), std::logic_error);
  EXPECT_THROW(input_.DismissMenu(), std::logic_error);
  EXPECT_TRUE(log_.lines.empty());
}

// Called without a Popup, so the dispatch function itself must check the index. Unlike input_, it
// ignores a bad one silently: 4 is one past Remove.
TEST_F(PopupMenuTest, TheDoorRunsOnlyAnEnabledItemThatExists) {
  const struct {
    const char* name;
    int index;
    Lines ran;
  } cases[] = {
      {"enabled", 0, {"Menu copy"}}, {"disabled", 1, {}},      {"separator", 2, {}},
      {"before the first", -1, {}},  {"past the last", 4, {}},
  };
  for (const auto& c : cases) {
    log_.lines.clear();
    DispatchMenuItemChosen(menu_, c.index);
    EXPECT_EQ(log_.lines, c.ran) << c.name;
  }
}

TEST_F(PopupMenuTest, DismissingTheMenuRunsNothing) {
  menu_.Popup(300, 400);
  input_.DismissMenu();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(log_.lines.empty());
}

// The exception does not reach the caller of ChooseMenuItem. It ends as an error box with the
// exception's message.
TEST_F(PopupMenuTest, AnExceptionOfAnItemsHandlerIsShown) {
  log_.then = [] { throw Exception("Nothing to copy"); };
  menu_.Popup(300, 400);
  input_.ChooseMenuItem("Copy");
  EXPECT_EQ(log_.lines, (Lines{"Menu copy"}));
  EXPECT_EQ(backend_.ShownBoxes(),
            (std::vector<headless::ShownBox>{{headless::BoxKind::Error, "Nothing to copy"}}));
}

// Clearing leaves the menu usable: an item is added and it is shown again, so that deleting it is
// tested while it is open.
TEST_F(PopupMenuTest, FreeingOrClearingTheMenuClosesIt) {
  menu_.Popup(300, 400);
  menu_.Clear();
  EXPECT_EQ(Shown(), nullptr);
  menu_.AddItem("Copy", TNotifyEvent(&MenuLog::Copy, &log_));
  menu_.Popup(300, 400);
  delete &menu_;
  EXPECT_EQ(backend_.ShownPopupMenu(), nullptr);
}

// The menu is gone when its handler returns, so the code that ran the handler must not touch it
// after that. The null from FindComponent shows that the owner has let go of it too.
TEST_F(PopupMenuTest, AnItemsHandlerMayFreeItsMenu) {
  log_.then = [&] { delete &menu_; };
  menu_.Popup(300, 400);
  input_.ChooseMenuItem("Copy");
  EXPECT_EQ(log_.lines, (Lines{"Menu copy"}));
  EXPECT_EQ(Application->FindComponent("Menu"), nullptr);
}

// One menu shows at a time: the second Popup replaces the first menu without a dismissal.
TEST_F(PopupMenuTest, AnotherMenuTakesThePlaceOfTheOneShowing) {
  TPopupMenu other(nullptr);
  menu_.Popup(300, 400);
  other.Popup(50, 60);
  EXPECT_EQ(Shown(), &other);
}

}  // namespace
}  // namespace formlib
