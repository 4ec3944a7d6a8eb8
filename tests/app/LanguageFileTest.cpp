/*
 * Checks the language file, which holds the texts of the program's forms and which a translator
 * can edit. A right press on Save exports it; LoadLanguageFile, or the start on a Japanese system,
 * imports it. Most tests start the program as not Japanese, so that no import has run, then change
 * forms or write file bytes and compare what comes out at the other end. The small parsers near
 * the top read the exported bytes independently of the program's own reader. Tests of the import
 * at start must write their file before they start the program.
 */
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LocaleProgramFixture.h"
#include "controls/ControlProperties.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "core/Screen.h"
#include "rtl/Exception.h"
#include "rtl/TextEncoding.h"

using namespace formlib;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

namespace {

using Entry = std::pair<std::string, std::string>;
using Entries = std::vector<Entry>;

// The file a right press on Save writes for the program as delivered.
constexpr std::string_view kDeliveredFile =
    "[Form1]\r\n"
    "PageControl1.Page0=TabSheet1\r\n"
    "PageControl1.Page1=TabSheet2\r\n"
    "TabSheet1.Caption=TabSheet1\r\n"
    "Button1.Caption=Button1\r\n"
    "Button3.Caption=Button3\r\n"
    "DBChart1.Title=TDBChart\r\n"
    "Button2.Caption=Button2\r\n"
    "Label1.Caption=Label1\r\n"
    "Label2.Caption=Label2\r\n"
    "Label3.Caption=Label3\r\n"
    "Label4.Caption=Label4\r\n"
    "Label5.Caption=Label5\r\n"
    "Label6.Caption=Label6\r\n"
    "Label7.Caption=Label7\r\n"
    "Label8.Caption=Label8\r\n"
    "Label9.Caption=Label9\r\n";

// The entries of kDeliveredFile in parsed form. Many tests take them as the base and append what
// their own controls add, so the order has to match the file. The first export test checks that
// the two constants agree.
const Entries kDeliveredEntries = {
    {"PageControl1.Page0", "TabSheet1"}, {"PageControl1.Page1", "TabSheet2"},
    {"TabSheet1.Caption", "TabSheet1"},  {"Button1.Caption", "Button1"},
    {"Button3.Caption", "Button3"},      {"DBChart1.Title", "TDBChart"},
    {"Button2.Caption", "Button2"},      {"Label1.Caption", "Label1"},
    {"Label2.Caption", "Label2"},        {"Label3.Caption", "Label3"},
    {"Label4.Caption", "Label4"},        {"Label5.Caption", "Label5"},
    {"Label6.Caption", "Label6"},        {"Label7.Caption", "Label7"},
    {"Label8.Caption", "Label8"},        {"Label9.Caption", "Label9"}};

// Splits at CR LF only, so a lone LF stays inside its line. An empty line in the middle gives an
// empty string, but a final line break gives no extra line: "a\r\n\r\nb\r\n" becomes "a", "" and
// "b".
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    lines.emplace_back(bytes.substr(0, end));
    // The last piece may lack a line break. It is then dropped whole, since npos + 2 would wrap to
    // 1 and cut the rest one character at a time.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
  }
  return lines;
}

// The entries under "[section]" in the file's bytes, in file order, values as written.
Entries SectionEntries(std::string_view bytes, std::string_view section) {
  Entries entries;
  bool inside = false;
  for (const std::string& line : Lines(bytes)) {
    if (line.starts_with('[')) {
      // Each line that begins with '[' switches the section on or off, so the entries of other
      // forms are skipped.
      inside = line == "[" + std::string(section) + "]";
    } else if (inside) {
      // The first '=' parts key from value, so "Label1.Caption=a=b" gives the value "a=b". Quotes
      // and escapes stay as they are in the file. A line without '=' would come out as both key
      // and value.
      const std::size_t equals = line.find('=');
      entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return entries;
}

std::vector<std::string> SectionNames(std::string_view bytes) {
  std::vector<std::string> names;
  for (const std::string& line : Lines(bytes)) {
    // Cuts the first and the last character without looking at the last one, so it relies on the
    // line ending in ']'.
    if (line.starts_with('[')) names.push_back(line.substr(1, line.size() - 2));
  }
  return names;
}

// Writes the values as they are, without quotes or escapes. It suits only texts that need neither;
// a line break in a value would start a new line in the file.
std::string FileOf(std::string_view section, const Entries& entries) {
  std::string bytes = "[" + std::string(section) + "]\r\n";
  for (const auto& [key, value] : entries)
    bytes.append(key).append("=").append(value).append("\r\n");
  return bytes;
}

// Takes the first list by value, so a shared constant such as kDeliveredEntries can be passed and
// stays unchanged.
Entries Concatenated(Entries first, const Entries& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The delivered file's Form1 entries with the value of `key` replaced.
Entries DeliveredWith(std::string_view key, std::string_view value) {
  Entries entries = kDeliveredEntries;
  for (auto& entry : entries) {
    // A key that is not in the list changes nothing, and the delivered entries come back as they
    // were.
    if (entry.first == key) entry.second = value;
  }
  return entries;
}

std::vector<std::string> ItemTexts(const TStrings& items) {
  std::vector<std::string> texts;
  texts.reserve(items.Count());
  for (int i = 0; i < items.Count(); ++i) texts.push_back(items.Strings(i));
  return texts;
}

std::string EntryText(int index) { return "Entry" + std::to_string(index); }

template <typename Control>
Control& AddToForm1(std::string name) {
  // Form1 owns the control, which therefore comes after the delivered components, and so do its
  // keys in the export. It lives until RemoveAddedSince or Form1 deletes it.
  auto* control = new Control(Form1);
  control->SetName(std::move(name));
  control->SetParent(Form1);
  return *control;
}

// Every text a user can see on the two forms, for checks that texts stay as they were.
std::vector<std::string> AllTexts() {
  std::vector<std::string> texts;
  // The casts give both pointers the type TForm*, which the braced list needs to have a single
  // element type.
  for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(ModifyConponentForm)}) {
    texts.push_back(form->Name() + ": " + form->Caption());
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent& component = *form->Components(i);
      const std::string prefix = form->Name() + "." + component.Name();
      // These checks are not alternatives: a combo box is a control too and gives its caption as
      // well as its items. The prefix with form and component name keeps equal texts of different
      // components apart, as ReplaceText needs.
      if (auto* control = dynamic_cast<TControl*>(&component)) {
        texts.push_back(prefix + ": " + control->Caption());
      }
      if (auto* combo = dynamic_cast<TComboBox*>(&component)) {
        const std::string item_prefix = prefix + " item: ";
        for (const std::string& item : ItemTexts(combo->Items()))
          texts.push_back(item_prefix + item);
      }
      if (auto* memo = dynamic_cast<TMemo*>(&component)) {
        texts.push_back(prefix + " lines: " + memo->Lines().Text());
      }
      if (auto* chart = dynamic_cast<TDBChart*>(&component)) {
        texts.push_back(prefix + " title: " + chart->Title().Text().Text());
        for (int s = 0; s < chart->SeriesCount(); ++s) {
          texts.push_back(prefix + " series: " + chart->Series(s).Title());
        }
      }
    }
  }
  return texts;
}

// Replaces the first match only. A failed ASSERT leaves just this function, before the iterator is
// dereferenced, and the calling test goes on with the list unchanged.
void ReplaceText(std::vector<std::string>& texts, const std::string& old_text,
                 const std::string& new_text) {
  auto found = std::find(texts.begin(), texts.end(), old_text);
  ASSERT_NE(found, texts.end()) << old_text;
  *found = new_text;
}

// A class derived from a library class that publishes "Caption" besides; its class name is the
// library's with "TMy" in front of the rest.
template <typename Base>
class Derived : public Base {
  FORMLIB_CLASS_INFO

 public:
  using Base::Base;
};

template <typename Base>
const ClassInfo& Derived<Base>::StaticClassType() {
  // Dropping the leading "T" turns "TComboBox" into "TMyComboBox". Being static, there is one
  // record for each Base, made at the first call and kept at the same address. It points to the
  // library class's own record as its base.
  static const ClassInfo info("TMy" + Base::StaticClassType().ClassName().substr(1),
                              &Base::StaticClassType(), {PublishedCaption()});
  return info;
}

// Files may grow to `bytes` at most while this lives; a write past that fails with EFBIG.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges. The limit holds for the whole process, so keep the scope as
    // short as the one write under test.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // By default SIGXFSZ ends the process. With the signal ignored, the write that passes the
    // limit returns an error that the program can handle.
    saved_handler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  // Puts back both the limit and the handler that were there before, also when a test leaves the
  // scope early.
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, saved_handler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t saved_handler_ = SIG_DFL;
};

// The program started on a system that is not Japanese: the import has not run.
class LanguageFileTest : public LocaleProgramTest {
 protected:
  // The base fixture must be set up first; only then can the program be started.
  void SetUp() override {
    LocaleProgramTest::SetUp();
    StartNotJapanese();
  }

  void Export() { PressSave(mbRight); }
  // Exports afresh at each call and parses the result. A missing file counts as an empty one, so a
  // failed export shows up as a wrong list and not as access to an empty optional.
  Entries ExportedEntries(std::string_view section = "Form1") {
    Export();
    return SectionEntries(ReadLanguageFile().value_or(""), section);
  }
  // Replaces the whole file and calls the import directly, which needs no Japanese system. Texts
  // that earlier imports set are not reset first.
  void Import(std::string_view bytes) {
    WriteLanguageFile(bytes);
    Editor().LoadLanguageFile();
  }
  // The files in the executable's directory.
  std::vector<std::string> DirectoryListing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(LanguageFileTest, RightPressOnSaveWritesTheTextsOfTheDeliveredProgram) {
  Export();
  EXPECT_EQ(ReadLanguageFile(), kDeliveredFile);
  EXPECT_THAT(TakeMessages(), IsEmpty());
  // Ties the two constants together: a change to one without the other fails here.
  EXPECT_EQ(SectionEntries(kDeliveredFile, "Form1"), kDeliveredEntries);
}

TEST_F(LanguageFileTest, OnlyTheRightButtonExports) {
  OpenEditor();
  // An export changes the cursor, so an unchanged history shows that none began, not even one that
  // failed without a trace on disk.
  const std::size_t cursor_changes = Backend().CursorHistory().size();
  input.Press(*Editor().btnSave, mbMiddle, 10, 10);
  input.Release(*Editor().btnSave, mbMiddle, 10, 10);
  input.Press(*Editor().btnSave, mbLeft, 10, 10);
  // Checked while the left button is still down: neither the middle click nor the left press alone
  // may have written the file.
  EXPECT_FALSE(std::filesystem::exists(LanguageFilePath()));
  EXPECT_EQ(Backend().CursorHistory().size(), cursor_changes);

  // The click that a left press begins saves the layout, and only the layout.
  input.Release(*Editor().btnSave, mbLeft, 10, 10);
  EXPECT_TRUE(std::filesystem::exists(Directory() / "ComStyle.cs"));
  EXPECT_FALSE(std::filesystem::exists(LanguageFilePath()));
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(LanguageFileTest, ExportFollowsTheActivePage) {
  // With the second page active, TabSheet1.Caption disappears and TabSheet2.Caption appears at
  // that sheet's own place, between Button1 and Button3. Button1 keeps its key although its page
  // is now hidden, since only a control's own visibility counts. Both page keys stay.
  input.ChoosePage(*Form1->PageControl1, *Form1->TabSheet2);
  EXPECT_THAT(ExportedEntries(), ElementsAreArray(Entries{{"PageControl1.Page0", "TabSheet1"},
                                                          {"PageControl1.Page1", "TabSheet2"},
                                                          {"Button1.Caption", "Button1"},
                                                          {"TabSheet2.Caption", "TabSheet2"},
                                                          {"Button3.Caption", "Button3"},
                                                          {"DBChart1.Title", "TDBChart"},
                                                          {"Button2.Caption", "Button2"},
                                                          {"Label1.Caption", "Label1"},
                                                          {"Label2.Caption", "Label2"},
                                                          {"Label3.Caption", "Label3"},
                                                          {"Label4.Caption", "Label4"},
                                                          {"Label5.Caption", "Label5"},
                                                          {"Label6.Caption", "Label6"},
                                                          {"Label7.Caption", "Label7"},
                                                          {"Label8.Caption", "Label8"},
                                                          {"Label9.Caption", "Label9"}}));
}

// A list-carrying control "Added" on Form1 with `count` entries "Entry0", "Entry1", ...
struct ListCase {
  const char* kind;
  // Must run before texts, which looks the control up by its name.
  std::function<void(int count)> add;
  // The entries the export adds after the delivered ones.
  std::function<Entries(int count)> entries;
  // The control's texts now, in the order of its entries.
  std::function<std::vector<std::string>()> texts;
};

// Finds the control again by name, so the cases need not keep a pointer to it. Call it only
// between add and the removal, and with the type that was added; otherwise the cast gives null.
template <typename Control>
Control& Added() {
  return *dynamic_cast<Control*>(Form1->FindComponent("Added"));
}

std::vector<ListCase> ListCases() {
  return {
      {"combo box",
       [](int count) {
         auto& combo = AddToForm1<TComboBox>("Added");
         for (int i = 0; i < count; ++i) combo.Items().Add(EntryText(i));
       },
       [](int count) {
         // The keys number the entries from 0, so two entries give "Added.Items0=Entry0" and
         // "Added.Items1=Entry1".
         Entries entries;
         for (int i = 0; i < count; ++i) {
           entries.emplace_back("Added.Items" + std::to_string(i), EntryText(i));
         }
         return entries;
       },
       [] { return ItemTexts(Added<TComboBox>().Items()); }},
      {"list view",
       [](int count) {
         auto& view = AddToForm1<TListView>("Added");
         for (int i = 0; i < count; ++i) view.AddColumn(EntryText(i));
       },
       [](int count) {
         Entries entries;
         for (int i = 0; i < count; ++i) {
           entries.emplace_back("Added.Columns" + std::to_string(i), EntryText(i));
         }
         return entries;
       },
       [] {
         auto& view = Added<TListView>();
         std::vector<std::string> texts;
         texts.reserve(view.ColumnCount());
         for (int i = 0; i < view.ColumnCount(); ++i) texts.push_back(view.Column(i).Caption());
         return texts;
       }},
      {"chart",
       [](int count) {
         auto& chart = AddToForm1<TDBChart>("Added");
         // The title is set so that its entry is known. The chart therefore has one entry,
         // Added.Title, even with a count of 0.
         chart.Title().SetLines({"Chart"});
         for (int i = 0; i < count; ++i) chart.AddSeries(EntryText(i));
       },
       [](int count) {
         Entries entries = {{"Added.Title", "Chart"}};
         for (int i = 0; i < count; ++i) {
           entries.emplace_back("Added.SeriesList" + std::to_string(i), EntryText(i));
         }
         return entries;
       },
       [] {
         auto& chart = Added<TDBChart>();
         std::vector<std::string> texts = ItemTexts(chart.Title().Text());
         for (int i = 0; i < chart.SeriesCount(); ++i) texts.push_back(chart.Series(i).Title());
         return texts;
       }},
      {"page control",
       [](int count) {
         auto& pages = AddToForm1<TPageControl>("Added");
         for (int i = 0; i < count; ++i) {
           // The sheet is owned by Form1 and only parented to the page control. It is thus a
           // component of the form in its own right, listed after the page control, and is removed
           // along with it.
           auto* sheet = new TTabSheet(Form1);
           sheet->SetName("AddedSheet" + std::to_string(i));
           sheet->SetCaption(EntryText(i));
           sheet->SetParent(&pages);
         }
       },
       // Only the active page, the first, is visible and has a caption key of its own.
       [](int count) {
         Entries entries;
         for (int i = 0; i < count; ++i) {
           entries.emplace_back("Added.Page" + std::to_string(i), EntryText(i));
         }
         // The first sheet gives two entries with the same text, one as page 0 and one as a
         // visible named control. With 11 pages that makes 12 entries.
         if (count > 0) entries.emplace_back("AddedSheet0.Caption", EntryText(0));
         return entries;
       },
       [] {
         auto& pages = Added<TPageControl>();
         std::vector<std::string> texts;
         texts.reserve(pages.PageCount() + 1);
         for (int i = 0; i < pages.PageCount(); ++i) texts.push_back(pages.Pages(i)->Caption());
         // Repeats the first caption to match the extra entry AddedSheet0.Caption, so that texts
         // and entries can be compared one to one.
         if (pages.PageCount() > 0) texts.push_back(pages.Pages(0)->Caption());
         return texts;
       }},
  };
}

// Frees the components added to Form1 since it owned `count`, last first.
void RemoveAddedSince(int count) {
  while (Form1->ComponentCount() > count) delete Form1->Components(Form1->ComponentCount() - 1);
}

TEST_F(LanguageFileTest, ListsGiveOneKeyPerEntryWithItsPlainIndex) {
  const int delivered_count = Form1->ComponentCount();
  for (const ListCase& list : ListCases()) {
    // No entry, a single one, and enough for an index of two digits: 11 entries end with index 10.
    for (int count : {0, 1, 11}) {
      SCOPED_TRACE(std::string(list.kind) + " with " + std::to_string(count) + " entries");
      list.add(count);
      const Entries expected = list.entries(count);
      EXPECT_EQ(ExportedEntries(), Concatenated(kDeliveredEntries, expected));

      // A translated file puts every entry's text in its place.
      Entries translated;
      std::vector<std::string> translated_texts;
      for (const auto& [key, value] : expected) {
        // A prefix on each value makes every translated text differ from the one in place, so an
        // entry the import missed cannot pass.
        translated.emplace_back(key, "訳" + value);
        translated_texts.push_back("訳" + value);
      }
      Import(FileOf("Form1", translated));
      EXPECT_EQ(list.texts(), translated_texts);
      // Button1 has no key in this file and must keep its text.
      EXPECT_EQ(Form1->Button1->Caption(), "Button1");

      // The next case adds a control with the same name, "Added", so the present one has to go
      // first.
      RemoveAddedSince(delivered_count);
    }
  }
}

TEST_F(LanguageFileTest, IndexTenEndsTheKeyInTheDigitsOneAndZero) {
  auto& combo = AddToForm1<TComboBox>("Combo");
  // Eleven entries are the fewest that reach index 10, the first whose number has two digits.
  for (int i = 0; i < 11; ++i) combo.Items().Add(EntryText(i));
  const Entries entries = ExportedEntries();
  EXPECT_THAT(entries, Contains(Pair("Combo.Items10", "Entry10")));
  EXPECT_THAT(entries, Contains(Pair("Combo.Items9", "Entry9")));
  EXPECT_THAT(entries, Not(Contains(Pair("Combo.Items010", "Entry10"))));
}

TEST_F(LanguageFileTest, ListRowsTestNeitherNameNorVisibilityNorEmptiness) {
  struct Case {
    const char* description;
    std::function<void()> add;
    Entries entries;
  };
  // A caption key needs a name, visibility and a text; these keys need none of them. An empty name
  // leaves a key that starts with the dot, ".Items0", and an empty text leaves an empty value.
  const Case cases[] = {
      {"a combo box without a name",
       [] { AddToForm1<TComboBox>("").Items().Add("Entry0"); },
       {{".Items0", "Entry0"}}},
      {"a hidden combo box",
       [] {
         auto& combo = AddToForm1<TComboBox>("Added");
         combo.Items().Add("Entry0");
         combo.SetVisible(false);
       },
       {{"Added.Items0", "Entry0"}}},
      {"a combo box with an empty entry",
       [] { AddToForm1<TComboBox>("Added").Items().Add(""); },
       {{"Added.Items0", ""}}},
      {"a hidden chart without a name or title",
       [] { AddToForm1<TDBChart>("").SetVisible(false); },
       {{".Title", ""}}},
  };
  const int delivered_count = Form1->ComponentCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    c.add();
    EXPECT_EQ(ExportedEntries(), Concatenated(kDeliveredEntries, c.entries));
    RemoveAddedSince(delivered_count);
  }
}

TEST_F(LanguageFileTest, CaptionKeyOnlyForAVisibleNamedControlWithACaptionAndText) {
  struct Case {
    const char* description;
    std::function<TControl&()> add;  // with the text "Probe text"
    bool carried;
  };
  // Sets the same text on each kind of control, so whether the key is exported depends on the
  // control's class and state alone. A memo and an edit box hold the text too, but get no key.
  const auto probe = [](auto& control) -> TControl& {
    control.SetText("Probe text");
    return control;
  };
  const Case cases[] = {
      {"a button", [&]() -> TControl& { return probe(AddToForm1<TButton>("Probe")); }, true},
      {"a panel", [&]() -> TControl& { return probe(AddToForm1<TPanel>("Probe")); }, true},
      {"a label on a hidden panel",
       [&]() -> TControl& {
         // The panel is hidden and has no caption, so it gives no key. The label on it does, as
         // its own visible flag is still set: the parent's state is not looked at.
         auto& panel = AddToForm1<TPanel>("HiddenPanel");
         panel.SetVisible(false);
         auto* label = new TLabel(Form1);
         label->SetName("Probe");
         label->SetParent(&panel);
         return probe(*label);
       },
       true},
      {"a hidden button",
       [&]() -> TControl& {
         auto& button = AddToForm1<TButton>("Probe");
         button.SetVisible(false);
         return probe(button);
       },
       false},
      {"a button with an empty caption", []() -> TControl& { return AddToForm1<TButton>("Probe"); },
       false},
      {"a button without a name", [&]() -> TControl& { return probe(AddToForm1<TButton>("")); },
       false},
      {"a memo", [&]() -> TControl& { return probe(AddToForm1<TMemo>("Probe")); }, false},
      {"an edit box", [&]() -> TControl& { return probe(AddToForm1<TEdit>("Probe")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    const int first_added = Form1->ComponentCount();
    TControl& control = c.add();
    // Taken before the import, as the text that a control without a key must still show
    // afterwards.
    const std::string text = control.Caption();
    const Entries carried = {{control.Name() + ".Caption", "Probe text"}};
    // Where no key is expected, the export must equal the delivered entries exactly, so a stray
    // entry under another name fails as well.
    EXPECT_EQ(ExportedEntries(), Concatenated(kDeliveredEntries, c.carried ? carried : Entries{}));

    // Offers a key for the name "Probe" and one for an empty name. A control that is not exported
    // must not take its text from the file either, even when the key is there.
    Import("[Form1]\r\nProbe.Caption=Translated\r\n.Caption=Translated\r\n");
    EXPECT_EQ(control.Caption(), c.carried ? "Translated" : text);

    RemoveAddedSince(first_added);
  }
}

TEST_F(LanguageFileTest, DerivedClassesFallToTheCaptionRow) {
  struct Case {
    const char* class_name;
    std::function<TControl&()> add;  // named "Added", with one entry and the text "Derived"
  };
  const Case cases[] = {
      {"TMyComboBox",
       []() -> TControl& {
         auto& combo = AddToForm1<Derived<TComboBox>>("Added");
         combo.Items().Add("Entry0");
         return combo;
       }},
      {"TMyListView",
       []() -> TControl& {
         auto& view = AddToForm1<Derived<TListView>>("Added");
         view.AddColumn("Entry0");
         return view;
       }},
      {"TMyDBChart",
       []() -> TControl& {
         auto& chart = AddToForm1<Derived<TDBChart>>("Added");
         chart.Title().SetLines({"Chart"});
         chart.AddSeries("Entry0");
         return chart;
       }},
      {"TMyPageControl",
       []() -> TControl& {
         auto& pages = AddToForm1<Derived<TPageControl>>("Added");
         // The sheet stays without a name. A named one would be visible on the active page and add
         // a caption key of its own to the export.
         auto* sheet = new TTabSheet(Form1);
         sheet->SetCaption("Entry0");
         sheet->SetParent(&pages);
         return pages;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    const int first_added = Form1->ComponentCount();
    TControl& control = c.add();
    // The test is only worth something if the class name differs from the library's, so it stops
    // here when the name is not the derived one.
    ASSERT_EQ(control.ClassName(), c.class_name);
    control.SetText("Derived");
    // The special keys go by the class name and not by inheritance: a TMyComboBox is exported as a
    // plain control with a caption, and its item is left out.
    EXPECT_EQ(ExportedEntries(), Concatenated(kDeliveredEntries, {{"Added.Caption", "Derived"}}));

    // Offers all the special keys together with the caption key. Only the caption may change.
    Import(
        "[Form1]\r\nAdded.Caption=Translated\r\nAdded.Items0=X\r\nAdded.Columns0=X\r\n"
        "Added.Title=X\r\nAdded.SeriesList0=X\r\nAdded.Page0=X\r\n");
    EXPECT_EQ(control.Caption(), "Translated");
    std::vector<std::string> entry_texts;
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
      // Collects the inner texts of whichever of the four kinds this control is; none of them may
      // have become "X".
      entry_texts = Texts(combo->Items());
    } else if (auto* view = dynamic_cast<TListView*>(&control)) {
      entry_texts = {view->Column(0).Caption()};
    } else if (auto* chart = dynamic_cast<TDBChart*>(&control)) {
      entry_texts = {chart->Title().Text().Strings(0), chart->Series(0).Title()};
    } else if (auto* pages = dynamic_cast<TPageControl*>(&control)) {
      entry_texts = {pages->Pages(0)->Caption()};
    }
    EXPECT_THAT(entry_texts, Not(Contains("X")));

    RemoveAddedSince(first_added);
  }
}

TEST_F(LanguageFileTest, EachNamedFormButTheEditorHasASectionOfItsOwn) {
  // All three forms have a Button1, so a key that reached the wrong form would show. This form has
  // no name and can have no section, although its button would qualify for a key.
  auto* unnamed = new TForm(Application);
  auto* unnamed_button = new TButton(unnamed);
  unnamed_button->SetName("Button1");
  unnamed_button->SetCaption("Unnamed form");
  unnamed_button->SetParent(unnamed);
  auto* second = new TForm(Application);
  second->SetName("Form2");
  auto* second_button = new TButton(second);
  second_button->SetName("Button1");
  second_button->SetCaption("Second form");
  second_button->SetParent(second);
  OpenEditor();
  ChooseForm("Form1");

  Export();
  const std::string file = ReadLanguageFile().value_or("");
  // ElementsAre also fixes the order and the number of sections: the unnamed form and the open
  // editor have none.
  EXPECT_THAT(SectionNames(file), ElementsAre("Form1", "Form2"));
  EXPECT_EQ(SectionEntries(file, "Form1"), kDeliveredEntries);
  EXPECT_THAT(SectionEntries(file, "Form2"), ElementsAre(Pair("Button1.Caption", "Second form")));

  // A key reaches the component of its own section's form only.
  Import("[Form2]\r\nButton1.Caption=Zweites\r\n");
  EXPECT_EQ(second_button->Caption(), "Zweites");
  EXPECT_EQ(Form1->Button1->Caption(), "Button1");
  EXPECT_EQ(unnamed_button->Caption(), "Unnamed form");
}

TEST_F(LanguageFileTest, TheEditorsTextsAreNeitherWrittenNorRead) {
  OpenEditor();
  ChooseForm("Form1");
  Export();
  EXPECT_THAT(SectionNames(ReadLanguageFile().value_or("")), ElementsAre("Form1"));

  // Covers the texts of the editor as well as those of Form1, so a key applied to either form is
  // noticed.
  const std::vector<std::string> before = AllTexts();
  Import(
      "[ModifyConponentForm]\r\n"
      "Label1.Caption=X\r\nLabel3.Caption=X\r\nbtnSave.Caption=X\r\nGBFontStyle.Caption=X\r\n"
      "CBSize.Items0=X\r\nCBFormSelect.Items0=X\r\nStatusBar1.Caption=X\r\n"
      "btnModifyFormClose.Caption=X\r\n");
  EXPECT_EQ(AllTexts(), before);
}

TEST_F(LanguageFileTest, ExportReplacesTheOldFileWithWhatTheFormsHaveNow) {
  // The old file holds a key of a missing component, an outdated text, a comment and a foreign
  // section. None survives, because the export does not merge with what it finds.
  WriteLanguageFile(
      "[Form1]\r\nGone.Caption=Old\r\nButton1.Caption=Old\r\n; a translator's note\r\n"
      "[Elsewhere]\r\nKey=Value\r\n");
  Export();
  EXPECT_EQ(ReadLanguageFile(), kDeliveredFile);
}

TEST_F(LanguageFileTest, ExportOverADirectoryFailsAndLeavesItAsItWas) {
  std::filesystem::create_directory(LanguageFilePath());
  // Something inside the directory shows that it was neither emptied nor replaced. The unnamed
  // stream closes at the end of this statement, before the export runs.
  std::ofstream(std::filesystem::path(LanguageFilePath()) / "inside") << "kept";
  Export();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Unable to write to " + LanguageFilePath()});
  EXPECT_EQ(Backend().ScreenCursor(), crDefault);
  EXPECT_TRUE(std::filesystem::is_directory(LanguageFilePath()));
  // The listing also shows that no temporary file stays behind after the failure.
  EXPECT_THAT(DirectoryListing(), ElementsAre("LanguageJ.ini"));
  std::ifstream inside(std::filesystem::path(LanguageFilePath()) / "inside");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "kept");
}

TEST_F(LanguageFileTest, ExportThatCannotWriteLeavesTheOldFileWhole) {
  const std::string old_file = "[Form1]\r\nButton1.Caption=Old\r\n";
  WriteLanguageFile(old_file);
  // The editor is opened before the limit is set, so that only the export runs under it.
  OpenEditor();
  {
    // Room for the old file, not for the new one.
    ScopedFileSizeLimit limit(64);
    Export();
  }
  // The old file has 30 bytes and the new one far more than 64, so the write fails partway. The
  // old bytes must still be there complete, which rules out writing over them in place.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Unable to write to " + LanguageFilePath()});
  EXPECT_EQ(ReadLanguageFile(), old_file);
  EXPECT_THAT(DirectoryListing(), ElementsAre("LanguageJ.ini"));
  EXPECT_EQ(Backend().ScreenCursor(), crDefault);

  // With the limit lifted the same export works, so the failure left nothing that blocks a later
  // one.
  Export();
  EXPECT_EQ(ReadLanguageFile(), kDeliveredFile);
}

TEST_F(LanguageFileTest, CursorComesBackToWhatItWasAfterEveryFileOperation) {
  struct Operation {
    const char* description;
    std::function<void()> run;
  };
  // A directory in place of the file makes both reading and writing fail. This works for any user,
  // unlike taking away permissions.
  const auto block_the_file = [this] {
    std::filesystem::remove(LanguageFilePath());
    std::filesystem::create_directory(LanguageFilePath());
  };
  const Operation operations[] = {
      {"export", [this] { Export(); }},
      {"failed export",
       [&] {
         block_the_file();
         Export();
       }},
      {"import", [this] { Editor().LoadLanguageFile(); }},
      {"import of a missing file",
       [this] {
         std::filesystem::remove(LanguageFilePath());
         Editor().LoadLanguageFile();
       }},
      {"failed import",
       [&] {
         block_the_file();
         // A failed import throws to its caller, whereas a failed export shows a message. The
         // cursor must come back on both paths.
         EXPECT_THROW(Editor().LoadLanguageFile(), EIniFileException);
       }},
  };
  OpenEditor();
  for (TCursor before : {crDefault, crArrow, crSizeNS}) {
    for (const Operation& operation : operations) {
      SCOPED_TRACE(std::string(operation.description) + " from cursor " + std::to_string(before));
      // An earlier operation may have left a directory here, which remove_all deletes and a plain
      // overwrite could not replace.
      std::filesystem::remove_all(LanguageFilePath());
      WriteLanguageFile("[Form1]\r\nButton1.Caption=Button1\r\n");
      Screen->SetCursor(before);
      const std::vector<TCursor>& history = Backend().CursorHistory();
      // Kept as an index, since the history grows while the operation runs and an iterator into it
      // could become invalid. It is taken after SetCursor, so the test's own cursor change is not
      // counted.
      const auto first_change = static_cast<std::ptrdiff_t>(history.size());
      operation.run();
      const std::vector<TCursor> changes(history.begin() + first_change, history.end());
      // Exactly two changes: the hourglass, then the cursor from before, not simply the default
      // one. For crSizeNS the list is crHourGlass, crSizeNS.
      EXPECT_THAT(changes, ElementsAre(crHourGlass, before));
      EXPECT_EQ(Screen->Cursor(), before);
      // Clears the message of a failed export, so it does not carry over to the next operation.
      TakeMessages();
    }
  }
}

TEST_F(LanguageFileTest, ImportOfAMissingFileChangesNoText) {
  const std::vector<std::string> before = AllTexts();
  Editor().LoadLanguageFile();
  EXPECT_EQ(AllTexts(), before);
  // The import only reads; it must not create the file it did not find.
  EXPECT_FALSE(std::filesystem::exists(LanguageFilePath()));
}

TEST_F(LanguageFileTest, ImportLeavesTextsWithoutAKeyAsTheyAre) {
  auto& combo = AddToForm1<TComboBox>("Combo");
  combo.Items().Add("Entry0");
  combo.Items().Add("Entry1");
  Form1->DBChart1->AddSeries("Series0");
  std::vector<std::string> expected = AllTexts();

  // Names one button and the second combo entry only. There is no Form2, and the Label1 key under
  // it must not reach the Label1 of Form1.
  Import(
      "[Form1]\r\nButton1.Caption=ボタン\r\nCombo.Items1=項目\r\n[Form2]\r\nLabel1.Caption=X\r\n");
  ReplaceText(expected, "Form1.Button1: Button1", "Form1.Button1: ボタン");
  ReplaceText(expected, "Form1.Combo item: Entry1", "Form1.Combo item: 項目");
  EXPECT_EQ(AllTexts(), expected);

  // A file without keys does not bring back the original texts: the translations set by the import
  // above stay.
  Import("");
  EXPECT_EQ(AllTexts(), expected);
  Import("[Form1]\r\n");
  EXPECT_EQ(AllTexts(), expected);
}

TEST_F(LanguageFileTest, ImportReplacesComboBoxEntriesInPlace) {
  auto& combo = AddToForm1<TComboBox>("Combo");
  combo.Items().AddObject("One", Form1->Button1);
  combo.Items().AddObject("Two", Form1->Button2);
  combo.Items().AddObject("Three", nullptr);
  combo.SetText("Two");
  // Items3 lies past the last entry, index 2, and must not add a fourth one. Items0 has no key, so
  // "One" stays.
  Import("[Form1]\r\nCombo.Items1=二\r\nCombo.Items2=三\r\nCombo.Items3=四\r\n");
  EXPECT_THAT(Texts(combo.Items()), ElementsAre("One", "二", "三"));
  // The objects tied to the entries must survive, so the texts are replaced in place and the list
  // is not rebuilt.
  EXPECT_EQ(combo.Items().Objects(0), Form1->Button1);
  EXPECT_EQ(combo.Items().Objects(1), Form1->Button2);
  EXPECT_EQ(combo.Items().Objects(2), nullptr);
  // The text shown in the box does not follow its entry: it still reads "Two" after that entry has
  // become another word.
  EXPECT_EQ(combo.Text(), "Two");
}

TEST_F(LanguageFileTest, EveryTextComesBackAsItWasExported) {
  struct Case {
    const char* text;
    const char* written;  // the value as the file holds it
  };
  // A text with a line break is written as \"...", with \r, \n and doubled backslashes inside;
  // without a break, a backslash stays as it is. Blanks or tabs at an end, or a pair of quotes
  // around the whole text, get plain quotes around them, as a reader would otherwise strip them. A
  // single opening quote, as in "half, needs nothing.
  const Case cases[] = {
      {"Plain text", "Plain text"},
      {"ボタン", "\x83\x7b\x83\x5e\x83\x93"},  // in the code page, as Windows writes it
      {"a=b", "a=b"},
      {"[not a section]", "[not a section]"},
      {"; not a comment", "; not a comment"},
      {"back\\slash", "back\\slash"},
      {"\"half", "\"half"},
      {"two\r\nlines", "\\\"two\\r\\nlines\""},
      {"line\nfeed", "\\\"line\\nfeed\""},
      {"carriage\rreturn", "\\\"carriage\\rreturn\""},
      {"dir\\new\nline", "\\\"dir\\\\new\\nline\""},
      {" leading blank", "\" leading blank\""},
      {"trailing blank ", "\"trailing blank \""},
      {"\ttab", "\"\ttab\""},
      {"\"quoted\"", "\"\"quoted\"\""},
      {"'single'", "\"'single'\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Form1->Label1->SetCaption(c.text);
    EXPECT_THAT(ExportedEntries(), Contains(Pair("Label1.Caption", c.written)));
    // One line for the section and one for each entry: a text with a line break must not spill
    // onto a second line.
    EXPECT_EQ(Lines(ReadLanguageFile().value_or("")).size(), kDeliveredEntries.size() + 1);

    // Without this change the caption would already be right, and the import could do nothing and
    // still pass.
    Form1->Label1->SetCaption("changed");
    Editor().LoadLanguageFile();
    EXPECT_EQ(Form1->Label1->Caption(), c.text);
  }
}

// Starts with the byte-order mark FF FE and then writes each unit with its low byte first: U+30DC
// becomes DC 30. A character outside the basic plane is already two units in the argument, and
// each is written by itself.
std::string Utf16LittleEndianWithMark(std::u16string_view text) {
  std::string bytes = "\xff\xfe";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xff);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

TEST_F(LanguageFileTest, FilesInTheEncodingsTranslatorsSaveInRead) {
  struct Case {
    const char* encoding;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8", "[Form1]\r\nButton1.Caption=ボタン\r\n"},
      {"UTF-8, lines ending in LF", "[Form1]\nButton1.Caption=ボタン\n"},
      {"UTF-8 with a byte-order mark", "\xef\xbb\xbf[Form1]\r\nButton1.Caption=ボタン\r\n"},
      {"UTF-16LE with a byte-order mark",
       Utf16LittleEndianWithMark(u"[Form1]\r\nButton1.Caption=ボタン\r\n")},
      {"Shift-JIS", "[Form1]\r\nButton1.Caption=\x83\x7b\x83\x5e\x83\x93\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    // Puts the plain caption back, as the previous case left the very text that is expected here.
    Form1->Button1->SetCaption("Button1");
    Import(c.bytes);
    EXPECT_EQ(Form1->Button1->Caption(), "ボタン");
  }
}

// The export writes a file the Windows version reads back: a new file, or one of ASCII so far,
// in the Japanese code page while every text fits, else as UTF-16LE; a file in another encoding
// keeps it (a UTF-8 file written by hand stays UTF-8), or becomes UTF-16LE where a text does not
// fit the code page.
TEST_F(LanguageFileTest, ExportWritesAnEncodingTheWindowsVersionReadsBack) {
  const std::string button_in_code_page = "\x83\x7b\x83\x5e\x83\x93";  // ボタン
  struct Case {
    const char* what;
    // Empty means that no file exists before the export, which is a different case from a file
    // without content.
    std::optional<std::string> old_file;
    const char* caption;
    TextFileEncoding written;
  };
  const Case cases[] = {
      {"no file, Japanese", std::nullopt, "ボタン", TextFileEncoding::ShiftJis},
      {"no file, outside the code page", std::nullopt, "😀", TextFileEncoding::Utf16LE},
      {"an ASCII file, Japanese", "[Form1]\r\nButton1.Caption=Button1\r\n", "ボタン",
       TextFileEncoding::ShiftJis},
      {"the code page, Japanese", "[Form1]\r\nButton1.Caption=" + button_in_code_page + "\r\n",
       "ボタン", TextFileEncoding::ShiftJis},
      {"the code page, outside it", "[Form1]\r\nButton1.Caption=" + button_in_code_page + "\r\n",
       "😀", TextFileEncoding::Utf16LE},
      {"UTF-8 written by hand", "[Form1]\r\nButton1.Caption=ボタン\r\n", "ボタン",
       TextFileEncoding::Utf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[Form1]\r\n", "ボタン", TextFileEncoding::Utf8WithMark},
      {"UTF-16LE", Utf16LittleEndianWithMark(u"[Form1]\r\n"), "ボタン", TextFileEncoding::Utf16LE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The encoding of an existing file affects the next export, so the file of the previous case
    // must be gone first.
    std::filesystem::remove(LanguageFilePath());
    if (c.old_file) WriteLanguageFile(*c.old_file);
    Form1->Button1->SetCaption(c.caption);
    Export();
    EXPECT_THAT(TakeMessages(), IsEmpty());
    const std::string written = ReadLanguageFile().value_or("");
    EXPECT_EQ(DetectTextFileEncoding(written), c.written);
    if (c.written == TextFileEncoding::ShiftJis) {
      // Naming the right encoding is not enough here: the bytes of the caption itself are compared
      // as well.
      EXPECT_NE(written.find("Button1.Caption=" + button_in_code_page + "\r\n"), std::string::npos);
    }
    // Every encoding chosen must also be readable by the program itself, so the text is changed
    // and then loaded back.
    Form1->Button1->SetCaption("changed");
    Editor().LoadLanguageFile();
    EXPECT_EQ(Form1->Button1->Caption(), c.caption);
  }
}

TEST_F(LanguageFileTest, ChartTitleIsStoredWithoutItsLastLineBreak) {
  Form1->DBChart1->Title().SetLines({"First", "Second"});
  // The title's text is "First\r\nSecond\r\n", with a break after each line. The file holds only
  // the one between the lines; splitting the value into lines again brings back the last.
  EXPECT_THAT(ExportedEntries(), Contains(Pair("DBChart1.Title", "\\\"First\\r\\nSecond\"")));
  Form1->DBChart1->Title().SetLines({"changed"});
  Editor().LoadLanguageFile();
  EXPECT_THAT(Texts(Form1->DBChart1->Title().Text()), ElementsAre("First", "Second"));
  EXPECT_EQ(Form1->DBChart1->Title().Text().Text(), "First\r\nSecond\r\n");

  struct Case {
    const char* value;
    std::vector<std::string> lines;
  };
  // The import accepts more than the export writes: escapes also work in plain quotes without the
  // leading backslash, and CR LF, LF or CR alone each start a new line. An empty value leaves the
  // title with no lines, not with one empty line.
  const Case cases[] = {
      {"Translated", {"Translated"}},
      {"\"A\\r\\nB\"", {"A", "B"}},
      {"\"A\\nB\"", {"A", "B"}},
      {"\"A\\rB\"", {"A", "B"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Import(std::string("[Form1]\r\nDBChart1.Title=") + c.value + "\r\n");
    EXPECT_EQ(Texts(Form1->DBChart1->Title().Text()), c.lines);
  }
}

TEST_F(LanguageFileTest, ActiveSheetTakesItsPageKeyThenItsOwnCaptionKey) {
  struct Case {
    const char* file;
    const char* active_caption;
    const char* hidden_caption;
  };
  // The order of the forms decides, not the order in the file. Page0 first sets "Seite", then the
  // sheet's own key sets "Blatt", so the first two cases end alike. With only one of the two keys
  // present, that one decides.
  const Case cases[] = {
      {"PageControl1.Page0=Seite\r\nTabSheet1.Caption=Blatt\r\n", "Blatt", "TabSheet2"},
      {"TabSheet1.Caption=Blatt\r\nPageControl1.Page0=Seite\r\n", "Blatt", "TabSheet2"},
      {"PageControl1.Page0=Seite\r\n", "Seite", "TabSheet2"},
      {"TabSheet1.Caption=Blatt\r\n", "Blatt", "TabSheet2"},
      // Emptied by its page key, the sheet's text has no caption key of its own.
      {"PageControl1.Page0=\r\nTabSheet1.Caption=Blatt\r\n", "", "TabSheet2"},
      // A sheet that is not active is not visible: only its page key reaches it.
      {"PageControl1.Page1=Zwei\r\nTabSheet2.Caption=Ignored\r\n", "TabSheet1", "Zwei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Both captions are reset because the cases set them. An empty one left over would also take
    // away the sheet's caption key in the next case.
    Form1->TabSheet1->SetCaption("TabSheet1");
    Form1->TabSheet2->SetCaption("TabSheet2");
    Import(std::string("[Form1]\r\n") + c.file);
    EXPECT_EQ(Form1->TabSheet1->Caption(), c.active_caption);
    EXPECT_EQ(Form1->TabSheet2->Caption(), c.hidden_caption);
  }
}

TEST_F(LanguageFileTest, ImportOfADirectoryFailsWithoutChangingAText) {
  const std::vector<std::string> before = AllTexts();
  std::filesystem::create_directory(LanguageFilePath());
  // Caught by hand and not with EXPECT_THROW, because the message is checked too.
  try {
    Editor().LoadLanguageFile();
    ADD_FAILURE() << "no exception";
  } catch (const EIniFileException& exception) {
    EXPECT_EQ(exception.Message(), "Unable to read " + LanguageFilePath());
  }
  EXPECT_EQ(AllTexts(), before);
}

// The program started on a Japanese system, with the language file the test prepared.
using LanguageImportAtStartTest = LocaleProgramTest;

TEST_F(LanguageImportAtStartTest, TranslatedTextsAreInPlaceBeforeForm1IsFirstShown) {
  // Page0 and TabSheet1.Caption name the same sheet and therefore hold the same text. With two
  // different texts the later export could not give back the same file.
  const Entries translated = {{"PageControl1.Page0", "タブ1"}, {"PageControl1.Page1", "タブ2"},
                              {"TabSheet1.Caption", "タブ1"},  {"Button1.Caption", "ボタン1"},
                              {"Button3.Caption", "ボタン3"},  {"DBChart1.Title", "図表"},
                              {"Button2.Caption", "ボタン2"},  {"Label1.Caption", "ラベル1"},
                              {"Label2.Caption", "ラベル2"},   {"Label3.Caption", "ラベル3"},
                              {"Label4.Caption", "ラベル4"},   {"Label5.Caption", "ラベル5"},
                              {"Label6.Caption", "ラベル6"},   {"Label7.Caption", "ラベル7"},
                              {"Label8.Caption", "ラベル8"},   {"Label9.Caption", "ラベル9"}};
  WriteLanguageFile(FileOf("Form1", translated));
  StartJapanese();

  EXPECT_EQ(Form1->TabSheet1->Caption(), "タブ1");
  EXPECT_EQ(Form1->TabSheet2->Caption(), "タブ2");
  EXPECT_EQ(Form1->Button1->Caption(), "ボタン1");
  EXPECT_EQ(Form1->Button3->Caption(), "ボタン3");
  EXPECT_THAT(Texts(Form1->DBChart1->Title().Text()), ElementsAre("図表"));
  EXPECT_EQ(Form1->Label9->Caption(), "ラベル9");
  // The editor's own texts stay in English, since the import leaves that form out.
  EXPECT_EQ(Editor().btnSave->Caption(), "Save");
  EXPECT_THAT(TakeMessages(), IsEmpty());

  // The import ran while Form1 was hidden; Form1 showed the translated texts at once.
  ASSERT_EQ(Moments().size(), 3u);
  // The two cursor changes mark the start and the end of the import: the button still has its old
  // caption at the first and the new one at the second. The form becomes visible only after both.
  EXPECT_EQ(Moments()[0].event, "cursor " + std::to_string(crHourGlass));
  EXPECT_FALSE(Moments()[0].form1_visible);
  EXPECT_EQ(Moments()[0].button1_caption, "Button1");
  EXPECT_EQ(Moments()[1].event, "cursor " + std::to_string(crDefault));
  EXPECT_FALSE(Moments()[1].form1_visible);
  EXPECT_EQ(Moments()[1].button1_caption, "ボタン1");
  EXPECT_EQ(Moments()[2].event, "Form1 shown");
  EXPECT_EQ(Moments()[2].button1_caption, "ボタン1");

  PressSave(mbRight);
  // Byte for byte the file that was read, so an import followed by an export loses nothing, the
  // encoding included.
  EXPECT_EQ(ReadLanguageFile(), FileOf("Form1", translated));
}

TEST_F(LanguageImportAtStartTest, ShiftJisFileOfTheWindowsVersionReads) {
  // "ボタン", "ゾ" (83 5D: ']' as its second byte), "ソフト" (83 5C: '\' as its second byte)
  // in quotes, the half-width "ﾗﾍﾞﾙﾝ", a comment, and a title as the Windows version writes
  // it: its value, then the empty line its closing line break leaves.
  WriteLanguageFile(
      "; \x93\xfa\x96\x7b\x8c\xea\r\n"
      "[Form1]\r\n"
      "Button1.Caption=\x83\x7b\x83\x5e\x83\x93\r\n"
      "Button2.Caption=\x83\x5d=]\r\n"
      "Button3.Caption=\"\x83\x5c\x83\x74\x83\x67\"\r\n"
      "Label1.Caption=\xd7\xcd\xde\xd9\xdd\r\n"
      "DBChart1.Title=\x83\x5e\x83\x43\x83\x67\x83\x8b\r\n"
      "\r\n"
      "Label2.Caption=\x83\x89\x83\x78\x83\x8b\r\n");
  StartJapanese();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(Form1->Button1->Caption(), "ボタン");
  // The ']' and '=' in this value must not end a section or split the value again, and the second
  // byte 5D must not be taken for a bracket.
  EXPECT_EQ(Form1->Button2->Caption(), "ゾ=]");
  EXPECT_EQ(Form1->Button3->Caption(), "ソフト");
  EXPECT_EQ(Form1->Label1->Caption(), "ﾗﾍﾞﾙﾝ");
  EXPECT_THAT(Texts(Form1->DBChart1->Title().Text()), ElementsAre("タイトル"));
  // This key stands after the empty line, so an empty line must not end the section.
  EXPECT_EQ(Form1->Label2->Caption(), "ラベル");
  EXPECT_EQ(Form1->Label3->Caption(), "Label3");
}

TEST_F(LanguageImportAtStartTest, MissingFileLeavesTheDeliveredTexts) {
  StartJapanese();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  // No text may contain the word NULL: a key that was not found has to leave the text alone and
  // not put a substitute there.
  for (const std::string& text : AllTexts()) EXPECT_EQ(text.find("NULL"), std::string::npos);
  PressSave(mbRight);
  EXPECT_EQ(ReadLanguageFile(), kDeliveredFile);
}

TEST_F(LanguageImportAtStartTest, MissingKeysLeaveTheirTexts) {
  WriteLanguageFile("[Form1]\r\nButton1.Caption=ボタン\r\nGone.Caption=X\r\n");
  StartJapanese();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  for (const std::string& text : AllTexts()) EXPECT_EQ(text.find("NULL"), std::string::npos);
  PressSave(mbRight);
  // Gone.Caption belongs to no component. The import passes over it, and the export that follows
  // no longer contains it.
  EXPECT_EQ(ReadLanguageFile(), FileOf("Form1", DeliveredWith("Button1.Caption", "ボタン")));
}

TEST_F(LanguageImportAtStartTest, UnreadableFileIsShownAndTheProgramStarts) {
  std::filesystem::create_directory(LanguageFilePath());
  StartJapanese();
  // At the start nobody else catches the failure for the user, so it appears as a single error box
  // and the program goes on.
  EXPECT_EQ(Backend().ShownBoxes(),
            (std::vector<headless::ShownBox>{
                {headless::BoxKind::Error, "Unable to read " + LanguageFilePath()}}));
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Application->ComponentCount(), 3);
  EXPECT_EQ(Form1->Button1->Caption(), "Button1");
  // The Japanese font is set even though the import failed, so the one does not depend on the
  // other.
  EXPECT_EQ(Form1->Button1->Font().Name(), "MS Gothic");
  EXPECT_EQ(Backend().ScreenCursor(), crDefault);

  // The directory would make the export fail as well, so it goes first.
  std::filesystem::remove(LanguageFilePath());
  PressSave(mbRight);
  EXPECT_EQ(ReadLanguageFile(), kDeliveredFile);
}

TEST_F(LanguageImportAtStartTest, OtherSystemsReadNoLanguageFile) {
  WriteLanguageFile("[Form1]\r\nButton1.Caption=ボタン\r\nLabel1.Caption=ラベル\r\n");
  StartNotJapanese();
  EXPECT_EQ(Form1->Button1->Caption(), "Button1");
  EXPECT_EQ(Form1->Label1->Caption(), "Label1");
  // The single moment is the showing of the form. No cursor change was recorded, so the import did
  // not even begin.
  ASSERT_EQ(Moments().size(), 1u);
  EXPECT_EQ(Moments()[0].event, "Form1 shown");
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

class LanguageExportOnEverySystemTest : public LocaleProgramTest,
                                        public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageExportOnEverySystemTest, RightPressWritesTheDeliveredTexts) {
  // Each locale is started without a language file, so under the Japanese one the import finds
  // nothing and the exported texts are the same everywhere.
  StartWithLocale(GetParam());
  PressSave(mbRight);
  EXPECT_EQ(ReadLanguageFile(), kDeliveredFile);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(LanguageFile, LanguageExportOnEverySystemTest,
                         ::testing::Values("C", "en_US.UTF-8", "ja_JP.UTF-8"));

}  // namespace
