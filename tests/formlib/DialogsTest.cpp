#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "core/BoxText.h"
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

// A long text is shown shortened in its middle, whole UTF-8 sequences kept on either side of the
// ellipsis, so that the box opens at once; both kinds of box shorten it.
TEST_F(DialogsTest, ALongTextIsShownShortenedInItsMiddle) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string japanese = "\xE6\x97\xA5";  // three bytes
  const std::string texts[] = {
      std::string(kMaxBoxTextSize, 'a'),
      std::string(kMaxBoxTextSize + 1, 'a'),
      "start" + std::string(1'000'000, '7') + "end",
      [&] {
        std::string text;
        while (text.size() < 5 * kMaxBoxTextSize) text += japanese + "x";
        return text;
      }(),
      "\xC3" + std::string(kMaxBoxTextSize, '\x80'),  // not UTF-8: still bounded
  };
  for (const std::string& text : texts) {
    testing::internal::CaptureStderr();
    ShowMessage(text);
    Application->ShowException(Exception(text));
    // The full text of a shortened box is not lost: it goes to standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              text.size() <= kMaxBoxTextSize ? "" : text + "\n" + text + "\n");
    for (const ShownBox& box : backend_.TakeShownBoxes()) {
      const std::string& shown = box.text;
      if (text.size() <= kMaxBoxTextSize) {
        EXPECT_EQ(shown, text);
        continue;
      }
      EXPECT_LE(shown.size(), kMaxBoxTextSize) << text.substr(0, 20);
      EXPECT_GE(shown.size(), kMaxBoxTextSize - 6) << text.substr(0, 20);
      const std::size_t middle = shown.find(ellipsis);
      ASSERT_NE(middle, std::string::npos) << text.substr(0, 20);
      const std::string head = shown.substr(0, middle);
      const std::string tail = shown.substr(middle + ellipsis.size());
      EXPECT_EQ(text.substr(0, head.size()), head);
      EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
      if (text.find(japanese) == 0) {
        EXPECT_EQ(head.size() % 4, 0u) << "cut inside: " << head;
        EXPECT_NE(static_cast<unsigned char>(tail[0]) & 0xC0, 0x80) << "cut inside: " << tail;
      }
    }
  }
}

}  // namespace
}  // namespace formlib
