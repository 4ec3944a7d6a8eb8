/*
 * Tests a page control with three pages on a shown form: which page is active and visible, how
 * pages are placed, and what happens when one is freed or moved away. The fixture builds the form,
 * the control and the pages, and keeps its own list of the pages in the order they were added.
 * Tests switch pages through input_, as a user would, or call the control directly, then compare
 * the control's answers with that list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "controls/Button.h"
#include "controls/PageControl.h"
#include "controls/TabSheet.h"

namespace formlib {
namespace {

class PageControlTest : public HeadlessTest {
 protected:
  // Setting a sheet's parent is what adds it to the control, so pages_[0] is TabSheet1 at page
  // index 0, and so on.
  PageControlTest() {
    pages_control_.SetName("PageControl1");
    pages_control_.SetParent(&form_);
    pages_control_.SetBounds(10, 20, 300, 200);
    for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3"}) {
      auto* page = new TTabSheet(&form_);
      page->SetName(name);
      page->SetParent(&pages_control_);
      pages_.push_back(page);
    }
  }

  // One flag for each entry of pages_, in that order. It reads through the pointers, so a freed
  // page must be taken out of pages_ first.
  std::vector<bool> Visibility() const {
    std::vector<bool> visible;
    for (const TTabSheet* page : pages_) visible.push_back(page->Visible());
    return visible;
  }

  // pages_control_ is built from form_, so form_ must stay declared above it.
  TForm& form_ = ShownForm();
  TPageControl& pages_control_ = *new TPageControl(&form_);
  std::vector<TTabSheet*> pages_;
};

TEST_F(PageControlTest, TheFirstPageIsActiveAndTheOnlyVisibleOne) {
  EXPECT_EQ(pages_control_.PageCount(), 3);
  EXPECT_EQ(pages_control_.ActivePage(), pages_[0]);
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(pages_[2]->PageIndex(), 2);
  EXPECT_EQ(pages_[1]->PageControl(), &pages_control_);
}

// The repeated 1 chooses the page that is already active, which must leave it active and visible.
TEST_F(PageControlTest, ActivatingAPageMakesOnlyThatPageVisible) {
  for (int active : {2, 1, 1, 0}) {
    input_.ChoosePage(pages_control_, *pages_[static_cast<size_t>(active)]);
    std::vector<bool> expected(3, false);
    expected[static_cast<size_t>(active)] = true;
    EXPECT_EQ(pages_control_.ActivePage(), pages_[static_cast<size_t>(active)]);
    EXPECT_EQ(Visibility(), expected);
  }
}

// The call is ignored without an exception. The foreign sheet stays visible because it is the
// first page of its own control, and so the active one there.
TEST_F(PageControlTest, APageOfAnotherPageControlIsNotActivated) {
  auto& other = *new TPageControl(&form_);
  other.SetParent(&form_);
  auto& foreign = *new TTabSheet(&form_);
  foreign.SetParent(&other);

  pages_control_.SetActivePage(&foreign);

  EXPECT_EQ(pages_control_.ActivePage(), pages_[0]);
  EXPECT_TRUE(foreign.Visible());
}

// A page leaves 4 pixels at the left, right and bottom and 28 at the top, hence width - 8 and
// height - 32. At 300 by 200 that is 292 by 168, and at 8 by 32 exactly 0 by 0. Hidden pages are
// resized as well.
TEST_F(PageControlTest, PagesFillTheAreaBelowTheTabsAndFollowResizing) {
  for (const auto& [width, height] : {std::pair{300, 200}, {120, 90}, {8, 32}}) {
    pages_control_.SetBounds(10, 20, width, height);
    for (const TTabSheet* page : pages_) {
      EXPECT_EQ(page->Left(), 4);
      EXPECT_EQ(page->Top(), 28);
      EXPECT_EQ(page->Width(), width - 8);
      EXPECT_EQ(page->Height(), height - 32);
    }
  }
}

TEST_F(PageControlTest, FreeingTheActivePageActivatesTheFirstRemainingOne) {
  input_.ChoosePage(pages_control_, *pages_[1]);
  delete pages_[1];
  // The control forgets the page by itself, but this list does not, and Visibility() would read
  // the freed page.
  pages_.erase(pages_.begin() + 1);

  EXPECT_EQ(pages_control_.PageCount(), 2);
  EXPECT_EQ(pages_control_.ActivePage(), pages_[0]);
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, false}));
}

// Changing the parent is enough to remove a page. It then answers no control and index -1, and
// TabSheet3 moves from index 2 to 1.
TEST_F(PageControlTest, APageMovedElsewhereLeavesThePagesAndTheOthersCloseUp) {
  pages_[1]->SetParent(&form_);

  EXPECT_EQ(pages_control_.PageCount(), 2);
  EXPECT_EQ(pages_[1]->PageControl(), nullptr);
  EXPECT_EQ(pages_[1]->PageIndex(), -1);
  EXPECT_EQ(pages_[2]->PageIndex(), 1);
  EXPECT_EQ(pages_control_.Pages(1), pages_[2]);
}

// TabSheet1 is active at first, so the button on TabSheet3 refuses the click until its page is
// chosen.
TEST_F(PageControlTest, ControlsOnAHiddenPageCannotBeReached) {
  auto& button = *new TButton(&form_);
  button.SetParent(pages_[2]);
  EXPECT_THROW(input_.Click(button), std::logic_error);
  input_.ChoosePage(pages_control_, *pages_[2]);
  EXPECT_NO_THROW(input_.Click(button));
}

// Whether one side or all four are set, the page returns to the control's page area: 300 - 8 = 292
// wide and 168 high. This holds for hidden pages too.
TEST_F(PageControlTest, APageTakesBackAnyOtherBounds) {
  pages_control_.SetBounds(10, 20, 300, 200);
  const std::vector<std::function<void(TTabSheet&)>> moves = {
      [](TTabSheet& page) { page.SetLeft(30); },
      [](TTabSheet& page) { page.SetTop(-5); },
      [](TTabSheet& page) { page.SetWidth(10); },
      [](TTabSheet& page) { page.SetHeight(500); },
      [](TTabSheet& page) { page.SetBounds(1, 2, 3, 4); },
  };
  for (const auto& move : moves) {
    for (TTabSheet* page : pages_) {
      move(*page);
      EXPECT_EQ(page->Left(), 4);
      EXPECT_EQ(page->Top(), 28);
      EXPECT_EQ(page->Width(), 292);
      EXPECT_EQ(page->Height(), 168);
    }
  }
}

// The counterpart of the test above: the fixed placement ends once the page has another parent.
TEST_F(PageControlTest, APageThatLeftItsPageControlTakesAnyBounds) {
  pages_[1]->SetParent(&form_);
  pages_[1]->SetBounds(1, 2, 3, 4);
  EXPECT_EQ(pages_[1]->Left(), 1);
  EXPECT_EQ(pages_[1]->Height(), 4);
}

}  // namespace
}  // namespace formlib
