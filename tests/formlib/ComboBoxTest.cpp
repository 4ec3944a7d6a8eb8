/*
 * Checks when a combo box on a shown headless form runs OnChange: typed and chosen input reports
 * the new text, while SetText and Clear called by the program stay silent. The fixture binds the
 * event to a watcher that reads the sender's text during the call, so the text must be in place
 * before the event runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "controls/ComboBox.h"

namespace formlib {
namespace {

// Writes down the combo box's text at every OnChange.
class TextWatcher : public TObject {
 public:
  void Changed(TObject* sender) { texts.push_back(static_cast<TControl*>(sender)->Text()); }
  std::vector<std::string> texts;
};

class ComboBoxTest : public HeadlessTest {
 protected:
  ComboBoxTest() {
    combo_.SetName("ComboBox1");
    combo_.SetParent(&form_);
    combo_.SetItemTexts({"MS Sans Serif", "MS Gothic"});
    combo_.SetOnChange(TNotifyEvent(&TextWatcher::Changed, &watcher_));
  }

  TForm& form_ = ShownForm();
  // The form owns the box, so no test deletes it; form_ must stay declared first, since it is
  // passed here.
  TComboBox& combo_ = *new TComboBox(&form_);
  TextWatcher watcher_;
};

TEST_F(ComboBoxTest, TypingRunsOnChangeAtEveryKeystroke) {
  input_.TypeText(combo_, "MS");
  EXPECT_EQ(watcher_.texts, (std::vector<std::string>{"M", "MS"}));
  EXPECT_EQ(combo_.Text(), "MS");
}

TEST_F(ComboBoxTest, ChoosingAnItemSetsTheTextAndRunsOnChange) {
  input_.ChooseItem(combo_, 1);
  EXPECT_EQ(combo_.Text(), "MS Gothic");
  EXPECT_EQ(watcher_.texts, (std::vector<std::string>{"MS Gothic"}));
}

TEST_F(ComboBoxTest, TheProgramSettingTheTextRunsNoOnChange) {
  combo_.SetText("Arial");
  combo_.Clear();
  EXPECT_TRUE(watcher_.texts.empty());
  EXPECT_EQ(combo_.Text(), "");
  EXPECT_EQ(combo_.Items().Count(), 0);
}

}  // namespace
}  // namespace formlib
