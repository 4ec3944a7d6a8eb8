// A label's AutoSize on the headless backend, whose fixed metric (HeadlessBackend.h) makes each
// expected size a sum a reader can check: an 8-point font is 13 pixels, a code point 13 * 21/40
// wide, a line 16 high; a 12-point font is 20 pixels, a code point 10.5 wide, a line 25 high.

#include <gtest/gtest.h>

#include <string>

#include "HeadlessTest.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "reader/FormReader.h"

namespace formlib {
namespace {

class LabelTest : public HeadlessTest {
 protected:
  TLabel& NewLabel() {
    TForm& form = ShownForm();
    auto* label = new TLabel(&form);
    label->SetBounds(7, 9, 100, 50);
    label->SetParent(&form);
    return *label;
  }

  static TBounds BoundsOf(const TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
  }
};

TEST_F(LabelTest, AutoSizeTakesTheCaptionsSizeByTheFixedMetric) {
  struct Case {
    const char* caption;
    int points;
    int width;
    int height;
  };
  const Case cases[] = {
      {"Label1", 8, 41, 16},                  // 6 * 13 * 21/40 = 40.95
      {"Label1", 12, 63, 25},                 // 6 * 20 * 21/40 = 63
      {"ラベル1", 8, 28, 16},                 // 4 code points: 27.3
      {"Size Select", 8, 76, 16},             // 11 * 6.825 = 75.075
      {"Form Modify Select :", 12, 210, 25},  // 20 * 10.5
      {"One\nTwo lines", 8, 62, 32},          // the wider line, 9 code points; two lines
      {"", 8, 0, 16},                         // one empty line
      {"Label1", 0, 0, 0},                    // no pixels to draw with
  };
  TLabel& label = NewLabel();
  for (const Case& c : cases) {
    label.Font().SetSize(c.points);
    label.SetCaption(c.caption);
    EXPECT_EQ(BoundsOf(label), (TBounds{7, 9, c.width, c.height}))
        << c.caption << " at " << c.points << " points";
  }
}

TEST_F(LabelTest, ADirectSizeStaysUntilTheCaptionOrFontChanges) {
  TLabel& label = NewLabel();
  label.SetCaption("Label1");
  label.SetBounds(3, 4, 90, 30);
  EXPECT_EQ(BoundsOf(label), (TBounds{3, 4, 90, 30}));
  label.SetCaption("Italic");
  EXPECT_EQ(BoundsOf(label), (TBounds{3, 4, 41, 16}));
  label.SetWidth(5);
  label.Font().SetStyle(fsBold);
  EXPECT_EQ(BoundsOf(label), (TBounds{3, 4, 41, 16})) << "a font change measures again";
}

TEST_F(LabelTest, WithoutAutoSizeTheSizeStays) {
  TLabel& label = NewLabel();
  label.SetAutoSize(false);
  label.SetCaption("A much longer caption");
  label.Font().SetSize(20);
  EXPECT_EQ(BoundsOf(label), (TBounds{7, 9, 100, 50}));
  label.SetAutoSize(true);
  EXPECT_EQ(BoundsOf(label), (TBounds{7, 9, 364, 41}));  // 33 px: 21 * 17.325; 41.25
}

TEST_F(LabelTest, ADescriptionsLabelsTakeTheirSizeOnceReadUnlessAutoSizeIsOff) {
  auto* form = new TForm(Application);
  ReadFormDescription(*form, R"(Main: TForm {
  Font.Height = -13
  Sized: TLabel {
    Left = 16
    Top = 32
    Width = 200
    Height = 40
    Caption = "Label1"
  }
  Fixed: TLabel {
    Left = 16
    Top = 80
    Width = 200
    Height = 40
    AutoSize = false
    Caption = "Label1"
  }
})",
                      "Labels.form");
  EXPECT_EQ(BoundsOf(*static_cast<TLabel*>(form->FindComponent("Sized"))),
            (TBounds{16, 32, 41, 16}));
  EXPECT_EQ(BoundsOf(*static_cast<TLabel*>(form->FindComponent("Fixed"))),
            (TBounds{16, 80, 200, 40}));
}

}  // namespace
}  // namespace formlib
