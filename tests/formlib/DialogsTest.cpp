#include <gtest/gtest.h>

#include <vector>

#include "HeadlessTest.h"
#include "core/Dialogs.h"
#include "rtl/Exception.h"

namespace formlib {
namespace {

using headless::BoxKind;
using headless::ShownBox;
using DialogsTest = HeadlessTest;

TEST_F(DialogsTest, MessagesAndErrorsAreShownInOrder) {
  ShowMessage("Saved.");
  Application->ShowException(Exception("Cannot write"));
  ShowMessage("");

  EXPECT_EQ(backend_.TakeShownBoxes(), (std::vector<ShownBox>{{BoxKind::Message, "Saved."},
                                                              {BoxKind::Error, "Cannot write"},
                                                              {BoxKind::Message, ""}}));
  EXPECT_TRUE(backend_.ShownBoxes().empty());
}

}  // namespace
}  // namespace formlib
