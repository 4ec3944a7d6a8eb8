/*
 * Feeds small form descriptions to the reader and checks the form that results, or the exact
 * message of the exception. A read creates the described components, sets their properties, wires
 * their events, and settles what needs the whole form, such as references to later components and
 * published fields. The form classes at the top supply the handlers and fields that the
 * descriptions name. Read is for descriptions that must succeed, ReadError for those that must
 * fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmbeddedForms.h"
#include "HeadlessTest.h"
#include "controls/Button.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/Memo.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/RadioButton.h"
#include "controls/SpeedButton.h"
#include "controls/TabSheet.h"
#include "core/PublishedField.h"
#include "core/PublishedMethod.h"
#include "core/Resources.h"
#include "reader/FormDescriptionParser.h"
#include "reader/FormReader.h"

namespace formlib {
namespace {

// A form class with handlers for the descriptions below to wire.
class TReaderTestForm : public TForm {
  // The class info is defined below the class, in StaticClassType, which ties the class name and
  // the published methods to the parent class.
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_METHODS(TReaderTestForm)

 public:
  using TForm::TForm;

  // A description can name only methods published this way. Their parameters count as well: an
  // event refuses a handler whose signature is not its own.
  FORMLIB_METHOD(ButtonClick, TObject* sender);
  FORMLIB_METHOD(RadioClick, TObject* sender);
  FORMLIB_METHOD(FormShow, TObject* sender);
  FORMLIB_METHOD(FormClose, TObject* sender, TCloseAction&);
  FORMLIB_METHOD(PanelMouseDown, TObject* sender, TMouseButton, TShiftState, int x, int y);

  // Filled in the order the handlers run, as "Name what", so one comparison checks which ran, for
  // whom and when.
  std::vector<std::string> handled;

 private:
  void Log(TObject* sender, const std::string& what) {
    // The cast is unchecked, so these handlers need a sender that is a component and not null.
    handled.push_back(static_cast<TComponent*>(sender)->Name() + " " + what);
  }
};

const ClassInfo& TReaderTestForm::StaticClassType() {
  // A local static is built at the first call, so the parent's info is ready whenever it is asked
  // for; after that the same object is returned each time.
  static const ClassInfo info("TReaderTestForm", &TForm::StaticClassType(), {},
                              &PublishedMethods());
  return info;
}

void TReaderTestForm::ButtonClick(TObject* sender) { Log(sender, "click"); }
void TReaderTestForm::RadioClick(TObject* sender) { Log(sender, "radio click"); }
void TReaderTestForm::FormShow(TObject* sender) { Log(sender, "show"); }
void TReaderTestForm::FormClose(TObject* sender, TCloseAction&) { Log(sender, "close"); }
void TReaderTestForm::PanelMouseDown(TObject* sender, TMouseButton, TShiftState, int x, int y) {
  Log(sender, "down " + std::to_string(x) + "," + std::to_string(y));
}

// A form class that publishes component fields, as the program's forms do.
class TFieldForm : public TForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_FIELDS(TFieldForm)

 public:
  using TForm::TForm;

  // Each field is a pointer that the read sets to the component of the same name. A description
  // that lacks the component, or gives it another class, is refused.
  FORMLIB_FIELD(TPageControl, Pages);
  FORMLIB_FIELD(TButton, Go);
};

const ClassInfo& TFieldForm::StaticClassType() {
  // The fourth argument, where TReaderTestForm passes its methods, is left empty: this class
  // publishes fields but no handlers.
  static const ClassInfo info("TFieldForm", &TForm::StaticClassType(), {}, {}, nullptr,
                              &PublishedFields());
  return info;
}

// Adds a field of its own to those it inherits.
class TDerivedFieldForm : public TFieldForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_FIELDS(TDerivedFieldForm)

 public:
  using TFieldForm::TFieldForm;

  // A description for this class must supply Note as well as the inherited Pages and Go.
  FORMLIB_FIELD(TLabel, Note);
};

const ClassInfo& TDerivedFieldForm::StaticClassType() {
  // Naming TFieldForm as the parent is what links this class to the inherited fields; with TForm
  // here the chain would pass them by.
  static const ClassInfo info("TDerivedFieldForm", &TFieldForm::StaticClassType(), {}, {}, nullptr,
                              &PublishedFields());
  return info;
}

class FormReaderTest : public HeadlessTest {
 protected:
  // Reads `text` into a fresh form owned by the application.
  template <typename Form = TReaderTestForm>
  Form& Read(std::string_view text) {
    // Application owns the form, so neither the test nor a read that throws has to delete it.
    auto* form = new Form(Application);
    ReadFormDescription(*form, text, "Test.form");
    return *form;
  }

  // The message of the exception that reading `text` into a fresh form throws.
  template <typename Form = TReaderTestForm>
  std::string ReadError(std::string_view text) {
    auto* form = new Form(Application);
    try {
      // The last argument is only a name for messages; it is the "Bad.form" that begins the
      // expected texts.
      ReadFormDescription(*form, text, "Bad.form");
    } catch (const Exception& error) {
      return error.Message();
    }
    // Returned as a text, so a description that is wrongly accepted shows up as a mismatch beside
    // the expected message.
    return "no error";
  }

  template <typename T>
  static T& Find(const TForm& form, std::string_view name) {
    // The cast gives null for a missing component and for one of another class alike; both throw
    // below, so the reference returned is never null.
    auto* component = dynamic_cast<T*>(form.FindComponent(name));
    if (!component) throw std::logic_error("no " + std::string(name));
    return *component;
  }

  static std::vector<std::string> ComponentNames(const TComponent& owner) {
    std::vector<std::string> names;
    for (int i = 0; i < owner.ComponentCount(); ++i) names.push_back(owner.Components(i)->Name());
    return names;
  }

  static std::vector<std::string> ControlNames(const TWinControl& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.ControlCount(); ++i) names.push_back(parent.Controls(i)->Name());
    return names;
  }

  static std::vector<std::string> Texts(const TStrings& strings) {
    std::vector<std::string> texts;
    // Goes through the list by index, so the order of the entries is checked along with their
    // texts.
    for (int i = 0; i < strings.Count(); ++i) texts.push_back(strings.Strings(i));
    return texts;
  }
};

// Three levels below the root, with siblings both before and after a nested object, so that
// creation order and parenting give different lists.
constexpr std::string_view kNestedForm = R"(# comment before the root
Main: TReaderTestForm {
  Caption = "Main"
  Pages: TPageControl {
    First: TTabSheet {
      Inner: TButton {
      }
    }
    Second: TTabSheet {
    }
  }
  Box: TPanel {
    A: TLabel {
    }
    B: TLabel {
    }
  }
  Last: TButton {
  }
}
)";

TEST_F(FormReaderTest, CreatesComponentsInDescriptionOrderOwnedByTheForm) {
  TReaderTestForm& form = Read(kNestedForm);
  EXPECT_EQ(form.Name(), "Main");
  EXPECT_EQ(form.Caption(), "Main");
  // Components are created as their headings are met, so Inner, nested in First, comes before
  // First's sibling Second. Ownership is flat: the nested ones are in the form's list too.
  EXPECT_EQ(ComponentNames(form), (std::vector<std::string>{"Pages", "First", "Inner", "Second",
                                                            "Box", "A", "B", "Last"}));
  for (int i = 0; i < form.ComponentCount(); ++i) {
    EXPECT_EQ(form.Components(i)->Owner(), &form);
  }
  EXPECT_EQ(form.Components(0)->ClassName(), "TPageControl");
  EXPECT_EQ(form.Components(2)->ClassName(), "TButton");
}

TEST_F(FormReaderTest, NestingIsParenting) {
  TReaderTestForm& form = Read(kNestedForm);
  // Only direct children count here: First and Inner belong to the form but are not among its
  // controls.
  EXPECT_EQ(ControlNames(form), (std::vector<std::string>{"Pages", "Box", "Last"}));
  EXPECT_EQ(ControlNames(Find<TPageControl>(form, "Pages")),
            (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(ControlNames(Find<TTabSheet>(form, "First")), (std::vector<std::string>{"Inner"}));
  EXPECT_EQ(ControlNames(Find<TPanel>(form, "Box")), (std::vector<std::string>{"A", "B"}));
  // Being placed in the page control is enough to make the tab sheets its pages.
  EXPECT_EQ(Find<TPageControl>(form, "Pages").PageCount(), 2);
}

TEST_F(FormReaderTest, SetsValuesTextsListsAndSets) {
  TReaderTestForm& form = Read(R"(Main: TReaderTestForm {
  Left = -229
  Top = 190
  Caption = "say \"hi\"\\n\nnext 中文"
  BorderIcons = [biSystemMenu, biHelp]
  FormStyle = fsStayOnTop
  Color = clWhite
  Visible = false
  Pick: TComboBox {
    Items = ["2", "4",
      # a comment line inside a list
      "6"]
    Text = ""
    ItemHeight = 16
    Tag = -7
  }
  Notes: TMemo {
    Lines = []
  }
  Words: TMemo {
    Lines = [one, "two"]
  }
}
)");
  EXPECT_EQ(form.Left(), -229);
  EXPECT_EQ(form.Top(), 190);
  EXPECT_EQ(form.Caption(), "say \"hi\"\\n\nnext 中文");
  EXPECT_EQ(form.BorderIcons(), static_cast<TBorderIcons>(biSystemMenu | biHelp));
  EXPECT_EQ(form.FormStyle(), fsStayOnTop);
  EXPECT_EQ(form.Color(), clWhite);
  const auto& pick = Find<TComboBox>(form, "Pick");
  // A list may run over several lines, and a comment line between its entries adds nothing.
  EXPECT_EQ(Texts(pick.Items()), (std::vector<std::string>{"2", "4", "6"}));
  EXPECT_EQ(pick.Tag(), -7);
  // An empty list is valid and leaves no entries.
  EXPECT_EQ(Find<TMemo>(form, "Notes").Lines().Count(), 0);
  // Inside a list of texts a bare name and a quoted text mean the same.
  EXPECT_EQ(Texts(Find<TMemo>(form, "Words").Lines()), (std::vector<std::string>{"one", "two"}));
}

TEST_F(FormReaderTest, DottedPathsReachNestedObjects) {
  // A dotted path is followed one name at a time: BackWall leads to its brush, and only the last
  // name, Color, takes the value. Title.Text ends in a list, so the last name need not be a simple
  // value.
  TReaderTestForm& form = Read(R"(Main: TReaderTestForm {
  Font.Name = "MS Sans Serif"
  Font.Height = -13
  Font.Style = [fsBold, fsItalic]
  Chart: TDBChart {
    Title.Text = ["TDBChart"]
    BackWall.Brush.Color = clWhite
    BackWall.Brush.Style = bsClear
    Legend.Font.Color = clRed
  }
  Big: TLabel {
    Font.Height = -20
    ParentFont = false
  }
}
)");
  EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form.Font().Height(), -13);
  EXPECT_EQ(form.Font().Style(), static_cast<TFontStyles>(fsBold | fsItalic));
  const auto& chart = Find<TDBChart>(form, "Chart");
  EXPECT_EQ(Texts(chart.Title().Text()), (std::vector<std::string>{"TDBChart"}));
  EXPECT_EQ(chart.BackWall().Brush().Color(), clWhite);
  EXPECT_EQ(chart.BackWall().Brush().Style(), bsClear);
  EXPECT_EQ(chart.Legend().Font().Color(), clRed);
  const auto& big = Find<TLabel>(form, "Big");
  EXPECT_EQ(big.Font().Height(), -20);
  EXPECT_FALSE(big.ParentFont());
  // Big gives no font name of its own; changing the height alone leaves the name equal to the
  // form's.
  EXPECT_EQ(big.Font().Name(), "MS Sans Serif");
}

TEST_F(FormReaderTest, PropertyNamesMatchInAnyLetterCase) {
  // Only property names are this lenient, along the whole dotted path and for events too. Class
  // names, handlers, component names and published fields must match exactly, as the tests of bad
  // descriptions show.
  TReaderTestForm& form = Read(R"(Main: TReaderTestForm {
  LEFT = 12
  caption = "lower"
  fONT.nAME = "Mixed"
  onshow = FormShow
  Pages: TPageControl {
    activepage = Two
    One: TTabSheet {
    }
    Two: TTabSheet {
    }
  }
}
)");
  EXPECT_EQ(form.Left(), 12);
  EXPECT_EQ(form.Caption(), "lower");
  EXPECT_EQ(form.Font().Name(), "Mixed");
  EXPECT_TRUE(form.OnShow());
  EXPECT_EQ(Find<TPageControl>(form, "Pages").ActivePage(), &Find<TTabSheet>(form, "Two"));
}

TEST_F(FormReaderTest, ComponentReferencesMayNameLaterComponents) {
  // ActivePage is read before any of the pages exists, so the name has to be kept and looked up
  // once the components are there.
  TReaderTestForm& form = Read(R"(Main: TReaderTestForm {
  Pages: TPageControl {
    ActivePage = Third
    First: TTabSheet {
    }
    Second: TTabSheet {
    }
    Third: TTabSheet {
    }
  }
}
)");
  const auto& pages = Find<TPageControl>(form, "Pages");
  EXPECT_EQ(pages.ActivePage(), &Find<TTabSheet>(form, "Third"));
  // The page not chosen is hidden, so the late assignment has its full effect and does not merely
  // store a pointer.
  EXPECT_FALSE(Find<TTabSheet>(form, "First").Visible());
  EXPECT_TRUE(Find<TTabSheet>(form, "Third").Visible());
}

TEST_F(FormReaderTest, EventsAreWiredToTheFormsMethodsAndFire) {
  TReaderTestForm& form = Read(R"(Main: TReaderTestForm {
  Left = 100
  Top = 100
  Width = 400
  Height = 300
  OnShow = FormShow
  OnClose = FormClose
  Go: TButton {
    Left = 10
    Top = 10
    Width = 75
    Height = 25
    OnClick = ButtonClick
  }
  Area: TPanel {
    Left = 100
    Top = 10
    Width = 100
    Height = 100
    OnMouseDown = PanelMouseDown
  }
}
)");
  // Wiring OnShow during the read must not run it; it waits for Show.
  EXPECT_TRUE(form.handled.empty());
  form.Show();
  input_.Click(form, "Go");
  // The panel has a handler for the press alone, so the release adds no entry. The point is in the
  // panel's own client area, not the form's, and reaches the handler unchanged.
  input_.Press(Find<TPanel>(form, "Area"), mbLeft, 5, 6);
  input_.Release(Find<TPanel>(form, "Area"), mbLeft, 5, 6);
  input_.CloseForm(form);
  EXPECT_EQ(form.handled,
            (std::vector<std::string>{"Main show", "Go click", "Area down 5,6", "Main close"}));
}

TEST_F(FormReaderTest, AButtonCheckedByTheDescriptionRunsNoHandlerWhileLoading) {
  // Normal sets OnClick before Checked, so its handler may already be wired when the button
  // becomes checked; this order is the one worth testing.
  TReaderTestForm& form = Read(R"(Main: TReaderTestForm {
  Left = 100
  Top = 100
  Width = 400
  Height = 300
  Plain: TRadioButton {
    Left = 10
    Top = 10
    Width = 80
    Height = 17
    OnClick = RadioClick
  }
  Normal: TRadioButton {
    Left = 10
    Top = 40
    Width = 80
    Height = 17
    OnClick = RadioClick
    Checked = true
  }
}
)");
  EXPECT_TRUE(Find<TRadioButton>(form, "Normal").Checked());
  // A click handler would have logged here had checking the button counted as a click.
  EXPECT_TRUE(form.handled.empty());
  EXPECT_FALSE(form.Loading());
  // The loading mark must be gone from the nested components as well as from the form once the
  // read is over.
  for (int i = 0; i < form.ComponentCount(); ++i) EXPECT_FALSE(form.Components(i)->Loading());

  form.Show();
  input_.Click(form, "Plain");
  // Choosing Plain also clears Normal, yet only the button that was clicked runs its handler.
  EXPECT_EQ(form.handled, (std::vector<std::string>{"Plain radio click"}));
  EXPECT_FALSE(Find<TRadioButton>(form, "Normal").Checked());
}

TEST_F(FormReaderTest, AFailedReadLeavesNothingLoading) {
  // Created here and not through ReadError, because the test must look at the form after the
  // failure.
  auto* form = new TReaderTestForm(Application);
  EXPECT_THROW(ReadFormDescription(*form, R"(Main: TReaderTestForm {
  One: TButton {
  }
  Two: TButton {
    Left = "wrong"
  }
}
)",
                                   "Bad.form"),
               Exception);
  EXPECT_FALSE(form->Loading());
  // Nothing is rolled back: One is complete, and Two was created before its property failed. Both
  // must have left the loading state.
  ASSERT_EQ(form->ComponentCount(), 2);
  EXPECT_FALSE(form->Components(0)->Loading());
  EXPECT_FALSE(form->Components(1)->Loading());
}

TEST_F(FormReaderTest, SpeedButtonGlyphIsLoadedByFileName) {
  // Must come before the read, since the glyph is looked up by its file name while the description
  // is being read.
  SetResourceLookup(&formtweak::FindEmbeddedFile);
  TReaderTestForm& form = Read(R"(Main: TReaderTestForm {
  Up: TSpeedButton {
    Glyph = "ArrowUp.bmp"
  }
}
)");
  const TBitmap& glyph = Find<TSpeedButton>(form, "Up").Glyph();
  EXPECT_EQ(glyph.Width(), 30);
  EXPECT_EQ(glyph.Height(), 32);
}

TEST_F(FormReaderTest, CarriageReturnLineEndsAndBlankLinesAreAccepted) {
  // Mixes a plain line end with carriage returns, puts blank lines inside and outside the object,
  // and indents the closing brace with a tab.
  TReaderTestForm& form =
      Read("\r\n  # comment\r\n\r\nMain: TReaderTestForm {\r\n\r\n  Left = 5\r\n\t}\r\n\r\n");
  EXPECT_EQ(form.Left(), 5);
}

TEST_F(FormReaderTest, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
  // The root counts as level 1, so the first loop adds depth - 1 panels and the second closes
  // depth braces: nested(3) gives Main, P1 and P2, then three closing braces.
  auto nested = [](int depth) {
    std::string text = "Main: TReaderTestForm {\n";
    for (int level = 1; level < depth; ++level) {
      text += "P" + std::to_string(level) + ": TPanel {\n";
    }
    for (int level = 0; level < depth; ++level) text += "}\n";
    return text;
  };
  TReaderTestForm& form = Read(nested(kMaxFormNesting));
  // One less than the limit, since the root is the form itself and not one of its components.
  EXPECT_EQ(form.ComponentCount(), kMaxFormNesting - 1);
  // Each heading is on a line of its own, so the first object that is too deep stands on the line
  // with the number kMaxFormNesting + 1.
  EXPECT_EQ(ReadError(nested(kMaxFormNesting + 1)),
            "Bad.form:" + std::to_string(kMaxFormNesting + 1) + ": objects nested deeper than " +
                std::to_string(kMaxFormNesting) + " levels");
}

TEST_F(FormReaderTest, ReadsTenThousandComponentsWithAReferenceToTheLast) {
  constexpr int kCount = 10000;
  std::string text = "Main: TReaderTestForm {\n  Pages: TPageControl {\n";
  // The first property names the last page, which puts 9999 other pages between the reference and
  // its target.
  text += "    ActivePage = Page" + std::to_string(kCount - 1) + "\n";
  for (int i = 0; i < kCount; ++i)
    text += "    Page" + std::to_string(i) + ": TTabSheet {\n    }\n";
  text += "  }\n}\n";
  TReaderTestForm& form = Read(text);
  EXPECT_EQ(form.ComponentCount(), kCount + 1);
  // Pages has index 0 and Page0 index 1, so the last page is at kCount, not kCount - 1.
  EXPECT_EQ(Find<TPageControl>(form, "Pages").ActivePage(), form.Components(kCount));
}

// Every cut of a valid description either reads or fails with a located message; none crashes.
TEST_F(FormReaderTest, EveryTruncationReadsOrFailsWithALocation) {
  // Holds one of each kind of value, so the cuts fall inside an escape, a character of several
  // bytes, a list, a handler name, a reference and a dotted path.
  const std::string text = R"(Main: TReaderTestForm {
  Caption = "a \"b\" 中文"
  BorderIcons = [biSystemMenu]
  OnShow = FormShow
  Pages: TPageControl {
    ActivePage = Page
    Page: TTabSheet {
      Font.Height = -13
    }
  }
}
)";
  // Includes both ends: no text at all, and the full description.
  for (size_t length = 0; length <= text.size(); ++length) {
    auto* form = new TReaderTestForm(Application);
    try {
      ReadFormDescription(*form, std::string_view(text).substr(0, length), "Cut.form");
    } catch (const Exception& error) {
      // Only the library's own exception is caught; one of another type would leave the loop and
      // fail the test.
      EXPECT_THAT(error.Message(), testing::StartsWith("Cut.form:")) << length;
    }
    // Frees the form whether or not the read succeeded, which also checks that a half-read form
    // can be destroyed, and keeps the forms from piling up under Application.
    delete form;
  }
}

struct BadDescription {
  // Printed when a case fails, to tell the cases apart.
  const char* what;
  // A std::string and not a C string, because some cases hold a NUL byte in the middle.
  std::string text;
  std::string message;
};

// The root line shared by most bad descriptions.
const std::string kRoot = "Main: TReaderTestForm {\n";

// Messages are compared whole, so changing the wording in the parser or the reader means changing
// it here.
TEST_F(FormReaderTest, BadDescriptionsNameTheFileLineAndProblem) {
  const BadDescription cases[] = {
      {"empty", "",
       "Bad.form:1: expected the root object ('Name: ClassName {'), found end of file"},
      {"only comments", "# one\n\n  # two\n",
       "Bad.form:4: expected the root object ('Name: ClassName {'), found end of file"},
      {"no colon", "Main TReaderTestForm {\n}\n",
       "Bad.form:1: expected ':' after the object name Main, found 'TReaderTestForm'"},
      {"no brace", "Main: TReaderTestForm\n}\n",
       "Bad.form:1: expected '{' after the class name TReaderTestForm, found end of line"},
      {"text after brace", "Main: TReaderTestForm { Left = 1\n}\n",
       "Bad.form:1: expected end of line after '{', found 'Left'"},
      {"no equals", kRoot + "  Left 5\n}\n", "Bad.form:2: expected '=' after Left, found number 5"},
      {"no value", kRoot + "  Left =\n}\n",
       "Bad.form:2: expected a value (a number, a \"text\", a name or a [list]), found end of "
       "line"},
      {"two values", kRoot + "  Left = 5 6\n}\n",
       "Bad.form:2: expected end of line after the value, found number 6"},
      {"comment after a value", kRoot + "  Left = 5 # five\n}\n",
       "Bad.form:2: unexpected character '#'"},
      {"property where an object's name belongs", kRoot + "  = 5\n}\n",
       "Bad.form:2: expected a property, an object or '}', found '='"},
      {"unterminated text", kRoot + "  Caption = \"abc\n}\n",
       "Bad.form:2: unterminated text: missing '\"'"},
      {"unterminated text at the end", kRoot + "  Caption = \"abc\\",
       "Bad.form:2: unterminated text: missing '\"'"},
      {"unknown escape", kRoot + "  Caption = \"a\\tb\"\n}\n",
       "Bad.form:2: unknown escape \\ followed by 't' in text (only \\\" \\\\ \\n)"},
      {"NUL outside a text", kRoot + "  Left = 5" + std::string(1, '\0') + "\n}\n",
       "Bad.form:2: unexpected character byte 0x00"},
      {"NUL inside a text", kRoot + "  Caption = \"a" + std::string(1, '\0') + "\"\n}\n",
       "Bad.form:2: control character byte 0x00 in text"},
      {"invalid UTF-8", kRoot + "  Caption = \"\xff\"\n}\n", "Bad.form:2: text is not valid UTF-8"},
      {"non-ASCII name", kRoot + "  Capti\xc3\xb6n = \"x\"\n}\n",
       "Bad.form:2: unexpected character byte 0xC3"},
      {"huge number", kRoot + "  Left = 99999999999999999999\n}\n",
       "Bad.form:2: number out of range: 99999999999999999999"},
      {"number beyond int", kRoot + "  Left = -3000000000\n}\n",
       "Bad.form:2: Left: number out of range: -3000000000"},
      {"number with a unit", kRoot + "  Left = 12px\n}\n", "Bad.form:2: malformed number 12px"},
      {"lone minus", kRoot + "  Left = -x\n}\n", "Bad.form:2: expected digits after '-'"},
      {"unclosed list", kRoot + "  Items = [\"a\", \"b\"\n}\n",
       "Bad.form:3: expected ',' or ']' in the list begun on line 2, found '}'"},
      {"number in a list", kRoot + "  Items = [1]\n}\n",
       "Bad.form:2: expected a \"text\" or a name in the list begun on line 2, found number 1"},
      {"trailing comma in a list", kRoot + "  Items = [a,]\n}\n",
       "Bad.form:2: expected a \"text\" or a name in the list begun on line 2, found ']'"},
      {"missing closing brace", kRoot + "  Left = 5\n",
       "Bad.form:3: missing '}' at end of file: Main (line 1) is not closed"},
      {"missing inner closing brace", kRoot + "  Go: TButton {\n",
       "Bad.form:3: missing '}' at end of file: Go (line 2) is not closed"},
      {"text after the root", kRoot + "}\nMore: TButton {\n}\n",
       "Bad.form:3: unexpected 'More' after the end of the root object Main"},
      {"extra closing brace", kRoot + "}\n\n}\n",
       "Bad.form:4: unexpected '}' after the end of the root object Main"},
      {"text after a closing brace", kRoot + "} x\n",
       "Bad.form:2: expected end of line after '}', found 'x'"},
      {"root of another class", "Main: TForm {\n}\n",
       "Bad.form:1: the description is of class TForm, but the form is a TReaderTestForm"},
      {"unknown class", kRoot + "  Go: TKnob {\n  }\n}\n", "Bad.form:2: unknown class TKnob"},
      {"class name in other letter case", kRoot + "  Go: TBUTTON {\n  }\n}\n",
       "Bad.form:2: unknown class TBUTTON"},
      {"class the reader may not create", kRoot + "  Go: TForm {\n  }\n}\n",
       "Bad.form:2: unknown class TForm"},
      {"unknown property", kRoot + "  Go: TButton {\n    Colour = 5\n  }\n}\n",
       "Bad.form:3: unknown property Colour of TButton"},
      {"unknown nested property", kRoot + "  Font.Colour = clRed\n}\n",
       "Bad.form:2: unknown property Colour of TFont"},
      {"path through a value", kRoot + "  Left.Size = 1\n}\n",
       "Bad.form:2: Left of TReaderTestForm has no properties of its own"},
      {"object given a value", kRoot + "  Font = 5\n}\n",
       "Bad.form:2: Font is an object: set its properties one by one (Font.Name = value)"},
      {"name as a property", kRoot + "  Go: TButton {\n    Name = \"Stop\"\n  }\n}\n",
       "Bad.form:3: the name is given by the object's heading ('Name: ClassName {')"},
      {"number for a text", kRoot + "  Caption = 5\n}\n",
       "Bad.form:2: Caption: expected a quoted text, found 5"},
      {"unknown named value", kRoot + "  Color = clPurple\n}\n",
       "Bad.form:2: Color: unknown value clPurple"},
      {"unknown set member", kRoot + "  BorderIcons = [biClose]\n}\n",
       "Bad.form:2: BorderIcons: unknown value biClose"},
      {"yes for a boolean", kRoot + "  Visible = yes\n}\n",
       "Bad.form:2: Visible: expected true or false, found yes"},
      {"list for a number", kRoot + "  Left = [a]\n}\n",
       "Bad.form:2: Left: expected a number, found a [list]"},
      {"unknown handler", kRoot + "  OnShow = Missing\n}\n",
       "Bad.form:2: unknown handler Missing: TReaderTestForm publishes no method of that name"},
      {"handler in other letter case", kRoot + "  OnShow = formshow\n}\n",
       "Bad.form:2: unknown handler formshow: TReaderTestForm publishes no method of that name"},
      {"handler of the wrong signature", kRoot + "  OnShow = FormClose\n}\n",
       "Bad.form:2: OnShow: method FormClose has the wrong signature"},
      {"mouse handler for a click",
       kRoot + "  Go: TButton {\n    OnClick = PanelMouseDown\n  }\n}\n",
       "Bad.form:3: OnClick: method PanelMouseDown has the wrong signature"},
      {"handler as a text", kRoot + "  OnShow = \"FormShow\"\n}\n",
       "Bad.form:2: OnShow: expected a method name, found \"FormShow\""},
      {"duplicate name", kRoot + "  Go: TButton {\n  }\n  Go: TLabel {\n  }\n}\n",
       "Bad.form:4: duplicate component name Go"},
      {"unknown component", kRoot + "  P: TPageControl {\n    ActivePage = Nowhere\n  }\n}\n",
       "Bad.form:3: ActivePage: unknown component Nowhere"},
      {"component of the wrong class",
       kRoot + "  P: TPageControl {\n    ActivePage = Go\n  }\n  Go: TButton {\n  }\n}\n",
       "Bad.form:3: ActivePage: a component of the wrong class"},
      {"reference to the form itself",
       kRoot + "  P: TPageControl {\n    ActivePage = Main\n  }\n}\n",
       "Bad.form:3: ActivePage: unknown component Main"},
      {"component name as a text", kRoot + "  P: TPageControl {\n    ActivePage = \"T\"\n  }\n}\n",
       "Bad.form:3: ActivePage: expected a component name, found \"T\""},
      {"control inside a label", kRoot + "  L: TLabel {\n    Go: TButton {\n    }\n  }\n}\n",
       "Bad.form:3: Go cannot be placed in L: a TLabel holds no controls"},
      {"missing picture", kRoot + "  Up: TSpeedButton {\n    Glyph = \"Nope.bmp\"\n  }\n}\n",
       "Bad.form:3: Glyph: no resource named Nope.bmp"},
  };
  // With a lookup in place, the missing picture fails because its name is unknown and not because
  // nothing can be looked up.
  SetResourceLookup(&formtweak::FindEmbeddedFile);
  for (const BadDescription& bad : cases) {
    EXPECT_EQ(ReadError(bad.text), bad.message) << bad.what;
  }
}

// Pages and Go are fields of TFieldForm, Note one of TDerivedFieldForm; Spare is no field.
constexpr std::string_view kFieldForm = R"(Main: TDerivedFieldForm {
  Pages: TPageControl {
    Page: TTabSheet {
      Go: TButton {
      }
    }
  }
  Spare: TButton {
  }
  Note: TLabel {
  }
}
)";

TEST_F(FormReaderTest, PublishedFieldsOfTheClassChainHoldTheirComponents) {
  TDerivedFieldForm& form = Read<TDerivedFieldForm>(kFieldForm);
  // Pages and Go are declared in the parent class and Note in the form's own; all three must be
  // set by the one read.
  EXPECT_EQ(form.Pages, &Find<TPageControl>(form, "Pages"));
  EXPECT_EQ(form.Go, &Find<TButton>(form, "Go"));
  EXPECT_EQ(form.Note, &Find<TLabel>(form, "Note"));
  // Go stands two levels down in the description. A field finds its component by name anywhere in
  // the form, not only among the form's direct children.
  EXPECT_EQ(form.Go->Parent(), form.Pages->Pages(0));
}

// A component no code names needs no field: it is read like any other and found by name.
TEST_F(FormReaderTest, AComponentWithoutAFieldIsReadAndFoundByName) {
  TDerivedFieldForm& form = Read<TDerivedFieldForm>(kFieldForm);
  EXPECT_EQ(ComponentNames(form),
            (std::vector<std::string>{"Pages", "Page", "Go", "Spare", "Note"}));
  // Having no field changes nothing else: Spare is still placed in the form like its siblings.
  EXPECT_EQ(Find<TButton>(form, "Spare").Parent(), &form);
}

TEST_F(FormReaderTest, AFieldWithoutItsComponentOrOfAnotherClassIsALocatedError) {
  const BadDescription cases[] = {
      {"field of the form's own class missing",
       "Main: TDerivedFieldForm {\n  Pages: TPageControl {\n  }\n  Go: TButton {\n  }\n}\n",
       "Bad.form:1: TDerivedFieldForm publishes the field Note, but the description has no "
       "component Note"},
      {"field of an ancestor class missing",
       "\nMain: TDerivedFieldForm {\n  Pages: TPageControl {\n  }\n  Note: TLabel {\n  }\n}\n",
       "Bad.form:2: TDerivedFieldForm publishes the field Go, but the description has no "
       "component Go"},
      {"component name in other letter case",
       "Main: TDerivedFieldForm {\n  Pages: TPageControl {\n  }\n  go: TButton {\n  }\n"
       "  Note: TLabel {\n  }\n}\n",
       "Bad.form:1: TDerivedFieldForm publishes the field Go, but the description has no "
       "component Go"},
      {"component of another class",
       "Main: TDerivedFieldForm {\n  Pages: TPageControl {\n  }\n  Go: TLabel {\n  }\n}\n",
       "Bad.form:4: the field Go of TDerivedFieldForm holds a TButton, not a TLabel"},
  };
  for (const BadDescription& bad : cases) {
    // The form class is named because the default one publishes no fields and would refuse these
    // texts for their root class.
    EXPECT_EQ(ReadError<TDerivedFieldForm>(bad.text), bad.message) << bad.what;
  }
}

TEST(FormDescriptionParserTest, TheCompiledInDescriptionsParse) {
  // Only the parser runs here: a slip in the syntax of these descriptions is caught, but class
  // names, properties and handlers are not checked against the form classes.
  for (const char* name : {"Form1.form", "ModifyConponentForm.form"}) {
    const std::optional<std::string_view> text = formtweak::FindEmbeddedFile(name);
    // Stops before the optional is read, which is undefined when it is empty, and names the file
    // that was not found.
    ASSERT_TRUE(text) << name;
    EXPECT_NO_THROW(ParseFormDescription(*text, name)) << name;
  }
}

}  // namespace
}  // namespace formlib
