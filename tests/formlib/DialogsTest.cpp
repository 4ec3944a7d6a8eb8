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

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kJapanese = "\xE6\x97\xA5";  // three bytes

// Checks that `shown` is `text` shortened in its middle to within max_size bytes, whole UTF-8
// sequences kept on either side of the ellipsis.
void ExpectShortened(const std::string& shown, const std::string& text, std::size_t max_size) {
  SCOPED_TRACE(text.substr(0, 20) + " within " + std::to_string(max_size));
  EXPECT_LE(shown.size(), max_size);
  EXPECT_GE(shown.size(), max_size - 6);
  const std::size_t middle = shown.find(kEllipsis);
  ASSERT_NE(middle, std::string::npos);
  const std::string head = shown.substr(0, middle);
  const std::string tail = shown.substr(middle + kEllipsis.size());
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  if (text.find(kJapanese) == 0) {
    EXPECT_EQ(head.size() % 4, 0u) << "cut inside: " << head;
    EXPECT_NE(static_cast<unsigned char>(tail[0]) & 0xC0, 0x80) << "cut inside: " << tail;
  }
}

// A long text is shown shortened in its middle, so that the box opens at once; both kinds of box
// shorten it. Standard error gets more of it, shortened the same way where it is longer still,
// so that a message about a file of megabytes does not flood a terminal.
TEST_F(DialogsTest, ALongTextIsShownShortenedInItsMiddle) {
  const std::string texts[] = {
      std::string(kMaxBoxTextSize, 'a'),
      std::string(kMaxBoxTextSize + 1, 'a'),
      std::string(kMaxErrorStreamTextSize, 'b'),
      std::string(kMaxErrorStreamTextSize + 1, 'b'),
      "start" + std::string(1'000'000, '7') + "end",
      [&] {
        std::string text;
        while (text.size() < 5 * kMaxErrorStreamTextSize) text += kJapanese + "x";
        return text;
      }(),
      "\xC3" + std::string(kMaxErrorStreamTextSize, '\x80'),  // not UTF-8: still bounded
  };
  for (const std::string& text : texts) {
    testing::internal::CaptureStderr();
    ShowMessage(text);
    Application->ShowException(Exception(text));
    const std::string standard_error = testing::internal::GetCapturedStderr();
    if (text.size() <= kMaxBoxTextSize) {
      EXPECT_EQ(standard_error, "");
    } else if (text.size() <= kMaxErrorStreamTextSize) {
      EXPECT_EQ(standard_error, text + "\n" + text + "\n");
    } else {
      const std::size_t line_end = standard_error.find('\n');
      ASSERT_NE(line_end, std::string::npos);
      EXPECT_EQ(standard_error.substr(line_end + 1), standard_error.substr(0, line_end + 1));
      ExpectShortened(standard_error.substr(0, line_end), text, kMaxErrorStreamTextSize);
    }
    for (const ShownBox& box : backend_.TakeShownBoxes()) {
      if (text.size() <= kMaxBoxTextSize) {
        EXPECT_EQ(box.text, text);
      } else {
        ExpectShortened(box.text, text, kMaxBoxTextSize);
      }
    }
  }
}

}  // namespace
}  // namespace formlib
