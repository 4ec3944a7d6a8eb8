#include <map>
#include <string>
#include <vector>

#include "app/LocaleProgramFixture.h"

using namespace formlib;
using ::testing::IsEmpty;

namespace {

// What a font shows, as a value that can be kept and compared.
struct FontState {
  std::string name;
  int size;
  int charset;
  TColor color;
  TFontStyles style;

  explicit FontState(const TFont& font)
      : name(font.Name()),
        size(font.Size()),
        charset(font.Charset()),
        color(font.Color()),
        style(font.Style()) {}
  // The same font in the Japanese character set and font.
  FontState Japanese() const {
    FontState japanese = *this;
    japanese.charset = SHIFTJIS_CHARSET;
    japanese.name = "MS Gothic";
    return japanese;
  }
  friend bool operator==(const FontState&, const FontState&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FontState& font) {
    return out << font.name << ", " << font.size << " pt, charset " << font.charset << ", color "
               << font.color << ", style " << static_cast<int>(font.style);
  }
};

// Every font of the two forms, by "Form.Component" ("Form.Component legend" and "... title"
// for a chart's parts; "Form" for the form's own font).
using Fonts = std::map<std::string, FontState>;

Fonts AllFonts() {
  Fonts fonts;
  for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(ModifyConponentForm)}) {
    fonts.emplace(form->Name(), FontState(form->Font()));
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* control = dynamic_cast<TControl*>(form->Components(i));
      if (!control) continue;
      const std::string key = form->Name() + "." + control->Name();
      fonts.emplace(key, FontState(control->Font()));
      if (auto* chart = dynamic_cast<TDBChart*>(control)) {
        fonts.emplace(key + " legend", FontState(chart->Legend().Font()));
        fonts.emplace(key + " title", FontState(chart->Title().Font()));
      }
    }
  }
  return fonts;
}

// The fonts after the switch: every control's and the legend's in Japanese; the chart title's
// and the forms' own as they were.
Fonts Switched(Fonts fonts) {
  for (auto& [key, font] : fonts) {
    const bool form_font = key.find('.') == std::string::npos;
    if (!form_font && !key.ends_with(" title")) font = font.Japanese();
  }
  return fonts;
}

// A chart class derived from TDBChart: its class name is not "TDBChart".
class TMyChart : public TDBChart {
  FORMLIB_CLASS_INFO

 public:
  using TDBChart::TDBChart;
};

const ClassInfo& TMyChart::StaticClassType() {
  static const ClassInfo info("TMyChart", &TDBChart::StaticClassType(), {});
  return info;
}

// Notes the character set and name of a font at each of its changes.
class FontChangeLog : public TObject {
 public:
  void Changed(TObject* sender) {
    const auto& font = static_cast<const TFont&>(*sender);
    changes.emplace_back(font.Charset(), font.Name());
  }
  std::vector<std::pair<int, std::string>> changes;
};

// The program started on a system that is not Japanese: the fonts are those of the forms'
// descriptions until a test switches them.
class LocaleFontsTest : public LocaleProgramTest {
 protected:
  void SetUp() override {
    LocaleProgramTest::SetUp();
    StartNotJapanese();
  }
};

TEST_F(LocaleFontsTest, CodeThreeSwitchesEveryControlOfBothFormsAndTheLegend) {
  const Fonts before = AllFonts();
  ASSERT_EQ(before.at("Form1.DBChart1 legend").charset, DEFAULT_CHARSET);
  Editor().ApplyLocaleFonts(3);
  EXPECT_EQ(AllFonts(), Switched(before));
  EXPECT_EQ(Form1->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(Form1->DBChart1->Legend().Font().Name(), "MS Gothic");
  EXPECT_EQ(Form1->DBChart1->Legend().Font().Charset(), SHIFTJIS_CHARSET);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(LocaleFontsTest, OtherCodesChangeNothing) {
  const Fonts before = AllFonts();
  for (int code : {0, 1, 2, 4, -3, 128, 1041}) {
    Editor().ApplyLocaleFonts(code);
    EXPECT_EQ(AllFonts(), before) << code;
  }
}

TEST_F(LocaleFontsTest, SecondRunChangesNothingFurther) {
  Editor().ApplyLocaleFonts(3);
  const Fonts once = AllFonts();
  Editor().ApplyLocaleFonts(3);
  EXPECT_EQ(AllFonts(), once);
}

TEST_F(LocaleFontsTest, CharsetIsSetBeforeTheName) {
  FontChangeLog log;
  Form1->DBChart1->Legend().Font().SetOnChange(TNotifyEvent(&FontChangeLog::Changed, &log));
  Editor().ApplyLocaleFonts(3);
  EXPECT_THAT(log.changes, ::testing::ElementsAre(std::pair<int, std::string>{128, "MS Sans Serif"},
                                                  std::pair<int, std::string>{128, "MS Gothic"}));
}

TEST_F(LocaleFontsTest, ControlsTheEditorCreatedAreSwitchedToo) {
  OpenEditor();
  ChooseForm("Form1");
  Editor().ApplyLocaleFonts(3);
  for (int i = 0; i < Editor().ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Editor().Components(i));
    if (!control) continue;
    EXPECT_EQ(control->Font().Name(), "MS Gothic") << i;
    EXPECT_EQ(control->Font().Charset(), SHIFTJIS_CHARSET) << i;
  }
}

TEST_F(LocaleFontsTest, OnlyAChartOfClassTDBChartHasItsLegendSwitched) {
  struct Case {
    const char* class_name;
    TDBChart* chart;
    bool legend_switched;
  };
  const Case cases[] = {{"TDBChart", new TDBChart(Form1), true},
                        {"TMyChart", new TMyChart(Form1), false}};
  for (const Case& c : cases) {
    c.chart->SetName(std::string("Added") + c.class_name);
    c.chart->SetParent(Form1);
  }
  const Fonts before = AllFonts();
  Editor().ApplyLocaleFonts(3);
  const Fonts after = AllFonts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    ASSERT_EQ(c.chart->ClassName(), c.class_name);
    const std::string key = std::string("Form1.Added") + c.class_name;
    EXPECT_EQ(after.at(key), before.at(key).Japanese());
    const FontState& legend = before.at(key + " legend");
    EXPECT_EQ(after.at(key + " legend"), c.legend_switched ? legend.Japanese() : legend);
    EXPECT_EQ(after.at(key + " title"), before.at(key + " title"));
  }
}

TEST_F(LocaleFontsTest, EveryFormIsWalkedAndComponentsThatAreNotControlsArePassedOver) {
  auto* plain = new TComponent(Form1);
  plain->SetName("NotAControl");
  auto* unnamed_form = new TForm(Application);
  auto* button = new TButton(unnamed_form);
  button->SetParent(unnamed_form);

  Editor().ApplyLocaleFonts(3);
  EXPECT_EQ(button->Font().Name(), "MS Gothic");
  EXPECT_EQ(button->Font().Charset(), SHIFTJIS_CHARSET);
  EXPECT_EQ(unnamed_form->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(Form1->Button1->Font().Name(), "MS Gothic");
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// The program started by the test, under the locale the test chose.
using LocaleFontsAtStartTest = LocaleProgramTest;

TEST_F(LocaleFontsAtStartTest, JapaneseStartSwitchesTheFontsBeforeTheImportAndTheFirstShow) {
  StartJapanese();
  const Fonts fonts = AllFonts();
  for (const auto& [key, font] : fonts) {
    const bool form_font = key.find('.') == std::string::npos;
    const bool switched = !form_font && !key.ends_with(" title");
    EXPECT_EQ(font.name == "MS Gothic", switched) << key;
    EXPECT_EQ(font.charset == SHIFTJIS_CHARSET, switched) << key;
  }
  EXPECT_EQ(fonts.at("Form1").name, "MS Sans Serif");
  EXPECT_EQ(fonts.at("Form1").charset, DEFAULT_CHARSET);
  EXPECT_EQ(fonts.at("ModifyConponentForm").charset, DEFAULT_CHARSET);
  EXPECT_EQ(fonts.at("ModifyConponentForm.Label3").size, 12);

  // The import's hour-glass found the fonts switched and Form1 still hidden.
  ASSERT_FALSE(Moments().empty());
  EXPECT_EQ(Moments().front().event, "cursor " + std::to_string(crHourGlass));
  EXPECT_EQ(Moments().front().button1_font_name, "MS Gothic");
  EXPECT_FALSE(Moments().front().form1_visible);
  EXPECT_EQ(Moments().back().event, "Form1 shown");
  EXPECT_EQ(Moments().back().button1_font_name, "MS Gothic");
}

// Started in Japanese mode with translated label captions, the labels measure their captions
// in the Japanese font (headless metric: four code points at 13 pixels, 27.3 wide, 16 high), and
// Save records those sizes.
TEST_F(LocaleFontsAtStartTest, JapaneseStartSavesTheLabelsMeasuredSizes) {
  std::string language = "[Form1]\r\n";
  for (int i = 1; i <= 9; ++i) {
    language += "Label" + std::to_string(i) + ".Caption=ラベル" + std::to_string(i) + "\r\n";
  }
  WriteLanguageFile(language);
  StartJapanese();
  PressSave(mbLeft);

  const std::string saved = ReadBytes(Directory() / "ComStyle.cs");
  for (const char* record : {"Label1=FontStyle,0,FontSize,8,Left,16,Top,32,Width,28,Height,16",
                             "Label5=FontStyle,0,FontSize,8,Left,104,Top,32,Width,28,Height,16",
                             "Label9=FontStyle,0,FontSize,8,Left,16,Top,128,Width,28,Height,16",
                             "Button2=FontStyle,0,FontSize,8,Left,432,Top,16,Width,75,Height,25"}) {
    EXPECT_NE(saved.find(std::string(record) + "\r\n"), std::string::npos) << record;
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(LocaleFontsAtStartTest, OtherSystemsKeepTheFontsOfTheDescriptions) {
  StartNotJapanese();
  for (const auto& [key, font] : AllFonts()) {
    EXPECT_NE(font.name, "MS Gothic") << key;
    EXPECT_NE(font.charset, SHIFTJIS_CHARSET) << key;
  }
  EXPECT_EQ(Form1->Button1->Font().Name(), "MS Sans Serif");
}

}  // namespace
