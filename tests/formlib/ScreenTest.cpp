/*
 * Sets the screen cursor four times and checks that the backend hears of three: the second
 * crHourGlass equals the current cursor and is dropped, while the changes to crDefault and
 * crSizeNWSE pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessTest.h"
#include "core/Screen.h"

namespace formlib {
namespace {

using ScreenTest = HeadlessTest;

TEST_F(ScreenTest, TheScreenCursorReachesTheBackendOncePerChange) {
  EXPECT_EQ(Screen->Cursor(), crDefault);
  Screen->SetCursor(crHourGlass);
  Screen->SetCursor(crHourGlass);
  Screen->SetCursor(crDefault);
  Screen->SetCursor(crSizeNWSE);

  EXPECT_EQ(Screen->Cursor(), crSizeNWSE);
  EXPECT_EQ(backend_.ScreenCursor(), crSizeNWSE);
  EXPECT_EQ(backend_.CursorHistory(), (std::vector<TCursor>{crHourGlass, crDefault, crSizeNWSE}));
}

}  // namespace
}  // namespace formlib
