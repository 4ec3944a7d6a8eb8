/*
 * Tests TStrings as a list of lines with attached objects, as one text and as a source of change
 * events. SetText and Text are checked as a pair: splitting accepts three line ends, joining
 * writes CR LF, and a copy made through the text has the same lines. The index cases run a table
 * of calls against one list and then confirm that none of them altered it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Strings.h"
#include "rtl/Exception.h"

namespace formlib {
namespace {

std::vector<std::string> Lines(const TStrings& strings) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(strings.Count()));
  for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
  return lines;
}

class ChangeCounter : public TObject {
 public:
  void Changed(TObject*) { ++changes; }
  int changes = 0;
};

TEST(StringsTest, SetTextSplitsLinesAtCrLfAndCrLf) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\n\r\ntwo", {"one", "", "two"}},
      {"one\n\rtwo", {"one", "", "two"}},  // LF then CR is two line ends
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"日本\r\n語", {"日本", "語"}},
  };
  for (const auto& c : cases) {
    TStrings strings;
    // The line added first must be gone afterwards, which shows that SetText replaces the list;
    // for the empty text nothing is left at all.
    strings.Add("old");
    strings.SetText(c.text);
    EXPECT_EQ(Lines(strings), c.lines) << "text \"" << c.text << "\"";
  }
}

TEST(StringsTest, TextEndsEveryLineWithCrLf) {
  TStrings strings;
  EXPECT_EQ(strings.Text(), "");
  // An empty line in the middle survives as two CR LF in a row, and the line end after "three"
  // adds no fourth line when read back.
  strings.Add("one");
  strings.Add("");
  strings.Add("three");
  EXPECT_EQ(strings.Text(), "one\r\n\r\nthree\r\n");
  TStrings copy;
  copy.SetText(strings.Text());
  EXPECT_EQ(Lines(copy), Lines(strings));
}

TEST(StringsTest, ItemsKeepTheirObjectsThroughInsertAndDelete) {
  TStrings strings;
  TStrings first_object;
  TStrings second_object;
  strings.AddObject("Button1", &first_object);
  strings.Add("plain");
  strings.InsertObject(0, "Panel1", &second_object);
  // After the insertion the list is Panel1, Button1, plain, so index 2 removes the line without an
  // object, and both objects must stay with their lines.
  strings.Delete(2);

  EXPECT_EQ(Lines(strings), (std::vector<std::string>{"Panel1", "Button1"}));
  EXPECT_EQ(strings.Objects(0), &second_object);
  EXPECT_EQ(strings.Objects(1), &first_object);
  EXPECT_EQ(strings.IndexOf("Button1"), 1);
  EXPECT_EQ(strings.IndexOf("button1"), -1);
}

TEST(StringsTest, IndexErrorsAreListErrorsNamingTheIndex) {
  TStrings strings;
  strings.Add("only");
  const struct {
    const char* what;
    void (*operation)(TStrings&);
    const char* message;
  } cases[] = {
      {"Strings(1)", [](TStrings& s) { s.Strings(1); }, "List index out of bounds (1)"},
      {"Objects(-1)", [](TStrings& s) { s.Objects(-1); }, "List index out of bounds (-1)"},
      {"Delete(5)", [](TStrings& s) { s.Delete(5); }, "List index out of bounds (5)"},
      {"SetString(1)", [](TStrings& s) { s.SetString(1, "x"); }, "List index out of bounds (1)"},
      {"Insert(2)", [](TStrings& s) { s.Insert(2, "x"); }, "List index out of bounds (2)"},
  };
  for (const auto& c : cases) {
    try {
      c.operation(strings);
      ADD_FAILURE() << c.what << " threw nothing";
    } catch (const EListError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.what;
    }
  }
  EXPECT_EQ(Lines(strings), (std::vector<std::string>{"only"}));
  strings.Insert(1, "appended");  // inserting at Count appends
  EXPECT_EQ(strings.Strings(1), "appended");
}

TEST(StringsTest, EveryChangeIsReportedAndAnUpdateReportsOnceAtItsEnd) {
  TStrings strings;
  ChangeCounter counter;
  strings.SetOnChange(TNotifyEvent(&ChangeCounter::Changed, &counter));
  strings.Add("a");
  strings.SetString(0, "b");
  strings.Delete(0);
  EXPECT_EQ(counter.changes, 3);

  // The count stays at 3 through a hundred additions and becomes 4 at EndUpdate, so a handler sees
  // one change for the batch.
  strings.BeginUpdate();
  for (int i = 0; i < 100; ++i) strings.Add("line");
  EXPECT_EQ(counter.changes, 3);
  strings.EndUpdate();
  EXPECT_EQ(counter.changes, 4);
}

}  // namespace
}  // namespace formlib
