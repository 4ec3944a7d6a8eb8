/*
 * Checks that radio buttons exclude one another within their parent, and when OnClick runs. The
 * fixture puts two group boxes on the shown form and hooks their radio buttons to the handler log;
 * a test then clicks through the simulated input or calls SetChecked. Checked() and Clicks() turn
 * the outcome into plain vectors, so one comparison covers the four buttons or the whole order of
 * clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandlerLog.h"
#include "HeadlessTest.h"
#include "controls/GroupBox.h"
#include "controls/RadioButton.h"

namespace formlib {
namespace {

using Lines = std::vector<std::string>;

// Two group boxes of two radio buttons each: Radio1 and Radio2 in Group1, Radio3 and Radio4
// in Group2.
class RadioButtonTest : public HeadlessTest {
 protected:
  RadioButtonTest() {
    TGroupBox& group1 = AddGroup("Group1", 0);
    TGroupBox& group2 = AddGroup("Group2", 100);
    radios_ = {&AddRadio(group1, "Radio1"), &AddRadio(group1, "Radio2"),
               &AddRadio(group2, "Radio3"), &AddRadio(group2, "Radio4")};
  }

  TGroupBox& AddGroup(const std::string& name, int top) {
    auto& group = *new TGroupBox(&form_);
    group.SetName(name);
    group.SetParent(&form_);
    group.SetBounds(0, top, 200, 90);
    return group;
  }

  TRadioButton& AddRadio(TGroupBox& group, const std::string& name) {
    auto& radio = *new TRadioButton(&form_);
    radio.SetName(name);
    radio.SetParent(&group);
    // The top grows by 30 for each control in the group while a button is 20 high, which leaves 10
    // pixels between rows.
    radio.SetBounds(10, 20 + 30 * group.ControlCount(), 100, 20);
    log_.Listen(radio);
    return radio;
  }

  std::vector<bool> Checked() const {
    std::vector<bool> checked;
    for (const TRadioButton* radio : radios_) checked.push_back(radio->Checked());
    return checked;
  }

  std::vector<std::string> Clicks() const {
    std::vector<std::string> clicks;
    // The log may hold lines of other handlers, so only those ending in " click" count; their
    // order is kept.
    for (const std::string& line : log_.lines) {
      if (line.ends_with(" click")) clicks.push_back(line);
    }
    return clicks;
  }

  TForm& form_ = ShownForm();
  HandlerLog log_;
  std::vector<TRadioButton*> radios_;
};

TEST_F(RadioButtonTest, ClickingOneRadioButtonUnchecksTheOthersOfItsParentOnly) {
  input_.Click(*radios_[0]);
  input_.Click(*radios_[2]);
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false, true, false}));

  input_.Click(*radios_[1]);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(Clicks(), (Lines{"Radio1 click", "Radio3 click", "Radio2 click"}));
}

TEST_F(RadioButtonTest, ClickingTheCheckedRadioButtonRunsNoOnClick) {
  input_.Click(*radios_[0]);
  input_.Click(*radios_[0]);
  EXPECT_EQ(Clicks(), (Lines{"Radio1 click"}));
  EXPECT_TRUE(radios_[0]->Checked());
}

TEST_F(RadioButtonTest, CheckingFromTheProgramRunsOnClickOnlyWhenItBecomesChecked) {
  // Radio4 logs once, as the second call changes nothing. Checking Radio3 then unchecks Radio4
  // without a line for it, and unchecking Radio3 adds none either, which leaves Group2 with no
  // button checked.
  radios_[3]->SetChecked(true);
  radios_[3]->SetChecked(true);
  radios_[2]->SetChecked(true);
  radios_[2]->SetChecked(false);
  EXPECT_EQ(Clicks(), (Lines{"Radio4 click", "Radio3 click"}));
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(RadioButtonTest, ReadingADescriptionChecksWithoutOnClick) {
  // The loading state is what silences OnClick here; the same call without it logs a click.
  radios_[0]->SetLoading(true);
  radios_[0]->SetChecked(true);
  EXPECT_TRUE(radios_[0]->Checked());
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(RadioButtonTest, RadioButtonsOnTheFormAreAGroupApartFromThoseInGroupBoxes) {
  auto& on_form = *new TRadioButton(&form_);
  on_form.SetName("Radio5");
  on_form.SetParent(&form_);
  on_form.SetBounds(250, 10, 100, 20);
  input_.Click(*radios_[0]);
  input_.Click(on_form);
  EXPECT_TRUE(radios_[0]->Checked());
  EXPECT_TRUE(on_form.Checked());
}

}  // namespace
}  // namespace formlib
