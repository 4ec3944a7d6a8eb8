/*
 * Checks the conversion between a font's size in points and its height in pixels, rounding and
 * range ends included, and that OnChange runs once for a real change and not at all for a repeated
 * value.
 */
#include <gtest/gtest.h>

#include <climits>

#include "controls/Font.h"

namespace formlib {
namespace {

class ChangeCounter : public TObject {
 public:
  void Changed(TObject*) { ++changes; }
  int changes = 0;
};

TEST(FontTest, SizeGivesHeightInPixelsAt120PixelsPerInch) {
  // The height is minus size times 120 / 72, rounded to the nearest pixel: 10 gives 16.67, so -17.
  // At the end of the range 1288490188 gives 2147483646.67, which rounds to INT_MAX before the
  // sign is turned; one point more reaches INT_MIN.
  const struct {
    int size;
    int height;
  } cases[] = {
      {8, -13},  // 13.33 px
      {9, -15},
      {10, -17},  // 16.67 px
      {12, -20},
      {0, 0},
      {-8, 13},
      {1, -2},  // 1.67 px
      {1288490188, -INT_MAX},
      {1288490189, INT_MIN},
      {INT_MAX, INT_MIN},  // clamped to what an int holds
      {INT_MIN, INT_MAX},
  };
  for (const auto& c : cases) {
    TFont font;
    font.SetSize(c.size);
    EXPECT_EQ(font.Height(), c.height) << "size " << c.size;
  }
}

TEST(FontTest, HeightGivesSizeInPointsAt120PixelsPerInch) {
  // The way back is minus height times 72 / 120, rounded too, so different heights can share a
  // size: -16 gives 9.6 and -17 gives 10.2, both 10.
  const struct {
    int height;
    int size;
  } cases[] = {
      {-13, 8},   // 7.8 pt
      {-16, 10},  // 9.6 pt
      {-20, 12},
      {0, 0},
      {13, -8},
      {-1, 1},  // 0.6 pt
      {INT_MIN, 1288490189},
      {INT_MAX, -1288490188},
  };
  for (const auto& c : cases) {
    TFont font;
    font.SetHeight(c.height);
    EXPECT_EQ(font.Size(), c.size) << "height " << c.height;
  }
}

TEST(FontTest, AssignCopiesEveryValueAndReportsOneChange) {
  TFont source;
  source.SetName("MS Gothic");
  source.SetSize(11);
  source.SetCharset(SHIFTJIS_CHARSET);
  source.SetColor(clRed);
  source.SetStyle(fsBold | fsItalic);
  TFont copy;
  ChangeCounter counter;
  copy.SetOnChange(TNotifyEvent(&ChangeCounter::Changed, &counter));

  copy.Assign(source);
  // The second copy changes nothing, so the count stays at 1; the first reported once although
  // several values changed.
  copy.Assign(source);

  EXPECT_EQ(copy, source);
  EXPECT_EQ(copy.Name(), "MS Gothic");
  EXPECT_EQ(copy.Style(), fsBold | fsItalic);
  EXPECT_EQ(counter.changes, 1);
}

TEST(FontTest, SettingTheSameValueReportsNoChange) {
  TFont font;
  ChangeCounter counter;
  font.SetOnChange(TNotifyEvent(&ChangeCounter::Changed, &counter));
  // These three are the values a new font already has; size 8 and height -13 are the same setting.
  font.SetSize(8);
  font.SetHeight(-13);
  font.SetName("MS Sans Serif");
  EXPECT_EQ(counter.changes, 0);
  font.SetHeight(-16);
  EXPECT_EQ(counter.changes, 1);
}

}  // namespace
}  // namespace formlib
