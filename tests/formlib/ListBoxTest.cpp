#include <gtest/gtest.h>

#include "HeadlessTest.h"
#include "controls/ListBox.h"

namespace formlib {
namespace {

using ListBoxTest = HeadlessTest;

TEST_F(ListBoxTest, ItemAtPosFindsTheRowUnderAPoint) {
  TForm& form = ShownForm();
  auto& list = *new TListBox(&form);
  list.SetParent(&form);
  list.SetBounds(0, 0, 100, 80);  // five rows of 16 pixels
  list.SetItemHeight(16);
  for (const char* item : {"a", "b", "c", "d", "e", "f", "g"}) list.Items().Add(item);

  const struct {
    int top_index;
    TPoint point;
    bool existing;
    int index;
  } cases[] = {
      {0, {0, 0}, true, 0},      {0, {99, 15}, true, 0},   {0, {50, 16}, true, 1},
      {0, {50, 79}, false, 4},   {2, {50, 0}, true, 2},  // scrolled: the first row shows item 2
      {2, {50, 64}, true, 6},                            // the last item in the last row
      {3, {50, 64}, true, -1},                           // below the last item
      {3, {50, 64}, false, 7},                           // below the last item: one past it
      {0, {-1, 10}, false, -1},                          // outside the client area
      {0, {100, 10}, false, -1}, {0, {50, -1}, false, -1}, {0, {50, 80}, false, -1},
  };
  for (const auto& c : cases) {
    input_.ScrollTo(list, c.top_index);
    EXPECT_EQ(list.ItemAtPos(c.point, c.existing), c.index)
        << "top " << c.top_index << " at " << c.point.x << "," << c.point.y
        << (c.existing ? " existing" : "");
  }
}

TEST_F(ListBoxTest, AnEmptyListHasNoItemAnywhere) {
  TListBox list(nullptr);
  list.SetBounds(0, 0, 100, 80);
  EXPECT_EQ(list.ItemAtPos({5, 5}, true), -1);
  EXPECT_EQ(list.ItemAtPos({5, 5}, false), 0);
}

}  // namespace
}  // namespace formlib
