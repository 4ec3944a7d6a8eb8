#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "Unprivileged.h"
#include "rtl/Exception.h"
#include "rtl/IniDocument.h"

namespace formlib {
namespace {

using namespace std::string_literals;

// The lines, each followed by end_of_line.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view end_of_line) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += end_of_line;
  }
  return text;
}

// What Serialize writes: each line ended with CRLF.
std::string CrlfLines(const std::vector<std::string>& lines) { return JoinLines(lines, "\r\n"); }

std::string Printable(std::string_view text) {
  std::string printable;
  for (char c : text) {
    if (c == '\r') {
      printable += "\\r";
    } else if (c == '\n') {
      printable += "\\n";
    } else if (c == '\0') {
      printable += "\\0";
    } else {
      printable += c;
    }
  }
  return printable;
}

// The text in UTF-16 of either byte order, with its mark.
std::string Utf16(std::u16string_view text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

std::string Utf16LE(std::u16string_view text) { return Utf16(text, false); }
std::string Utf16BE(std::u16string_view text) { return Utf16(text, true); }

const std::string kWindowsStyleFile = CrlfLines({
    "Orphan=before any section",
    "; comment = not an entry",
    "[Main]",
    "Name=Alice",
    "  Spaced Key   =   spaced value  ",
    "\tTabbed\t=\tx\t",
    "Quoted=\"  padded  \"",
    "Single='single'",
    "Unbalanced=\"abc",
    "Mixed='abc\"",
    "QuoteInside=a\"b\"c",
    "Empty=",
    "Blank=   ",
    ";Hidden=1",
    "   ; Indented=1",
    "Semi=a;b",
    "Eq=a=b",
    "Path=\"C:\\temp\\x\"",
    "SinglePath='a\\nb'",
    "Dup=first",
    "Dup=second",
    "DUP=third",
    "not an entry",
    "",
    "[ Other ] text after the bracket",
    "Key=other",
    "[main]",
    "Name=Bob",
    "Late=only in the duplicate section",
    "[Open",
    "Key=open",
    "[]",
    "Key=nameless",
    "[a[b]",
    "Key=bracket",
});

// What Find gives for a section and key.
struct FindCase {
  std::string section, key;
  std::optional<std::string> value;
};

void ExpectFinds(const IniDocument& document, const std::vector<FindCase>& cases) {
  for (const FindCase& c : cases) {
    SCOPED_TRACE("[" + c.section + "] " + c.key);
    EXPECT_EQ(document.Find(c.section, c.key), c.value);
  }
}

TEST(IniDocumentTest, FindFollowsTheWindowsConventions) {
  const std::optional<std::string> missing;
  ExpectFinds(IniDocument::Parse(kWindowsStyleFile), {
                                                         {"Main", "Name", "Alice"},
                                                         {"MAIN", "name", "Alice"},
                                                         {"  main\t", " NAME ", "Alice"},
                                                         {"Main", "Spaced Key", "spaced value"},
                                                         {"main", "SPACED KEY", "spaced value"},
                                                         {"Main", "Tabbed", "x"},
                                                         {"Main", "Quoted", "  padded  "},
                                                         {"Main", "Single", "single"},
                                                         {"Main", "Unbalanced", "\"abc"},
                                                         {"Main", "Mixed", "'abc\""},
                                                         {"Main", "QuoteInside", "a\"b\"c"},
                                                         {"Main", "Empty", ""},
                                                         {"Main", "Blank", ""},
                                                         {"Main", ";Hidden", missing},
                                                         {"Main", "Hidden", missing},
                                                         {"Main", "Indented", missing},
                                                         {"Main", "Semi", "a;b"},
                                                         {"Main", "Eq", "a=b"},
                                                         {"Main", "Path", "C:\\temp\\x"},
                                                         {"Main", "SinglePath", "a\\nb"},
                                                         {"Main", "Dup", "first"},
                                                         {"Main", "Late", missing},
                                                         {"Main", "not an entry", missing},
                                                         {"Main", "Orphan", missing},
                                                         {"", "Orphan", missing},
                                                         {"Other", "Key", "other"},
                                                         {"Open", "Key", missing},
                                                         {"", "Key", "nameless"},
                                                         {"a[b", "Key", "bracket"},
                                                         {"Missing", "Name", missing},
                                                         {"Main", "Missing", missing},
                                                     });
}

// Names are compared several bytes at a time: letters fold at every place in a long name, and
// nothing but ASCII letters folds (the characters next to 'A'..'Z' and 'a'..'z' in the code
// table, and the bytes of non-ASCII letters, stay as they are).
TEST(IniDocumentTest, OnlyAsciiLettersFoldInNamesOfAnyLength) {
  const IniDocument document = IniDocument::Parse(CrlfLines({
      "[A Section Name Longer Than Sixteen Bytes]",
      "AbCdEfGhIjKlMnOpQr=long",
      "K@=at",
      "K[=bracket",
      "\xC3\x84=umlaut",
  }));
  const std::optional<std::string> missing;
  ExpectFinds(document,
              {
                  {"a section name longer than sixteen bytes", "abcdefghijklmnopqr", "long"},
                  {"A SECTION NAME LONGER THAN SIXTEEN BYTES", "ABCDEFGHIJKLMNOPQR", "long"},
                  {"A Section Name Longer Than Sixteen Byte", "AbCdEfGhIjKlMnOpQr", missing},
                  {"A Section Name Longer Than Sixteen Bytes", "AbCdEfGhIjKlMnOpQ", missing},
                  {"A Section Name Longer Than Sixteen Bytes", "AbCdEfGhIjKlMnOpQs", missing},
                  {"A Section Name Longer Than Sixteen Bytes", "k@", "at"},
                  {"A Section Name Longer Than Sixteen Bytes", "K`", missing},
                  {"A Section Name Longer Than Sixteen Bytes", "k[", "bracket"},
                  {"A Section Name Longer Than Sixteen Bytes", "K{", missing},
                  {"A Section Name Longer Than Sixteen Bytes", "\xC3\x84", "umlaut"},
                  {"A Section Name Longer Than Sixteen Bytes", "\xC3\xA4", missing},
              });
}

TEST(IniDocumentTest, MalformedLinesReadAsThePrivateProfileFunctionsReadThem) {
  const std::optional<std::string> missing;
  const struct {
    std::string file, section, key;
    std::optional<std::string> value;
  } cases[] = {
      // A header's name runs to its first ']'; the rest of the line is ignored.
      {"[Form1]]\r\nKey=1", "Form1", "Key", "1"},
      {"[Form1]]\r\nKey=1", "Form1]", "Key", missing},
      {"[a]b]\r\nKey=1", "a", "Key", "1"},
      {"[a]b]\r\nKey=1", "a]b", "Key", missing},
      {"[s]whoops]\r\nKey=1", "s", "Key", "1"},
      {"[ s ] whoops ]\r\nKey=1", "s", "Key", "1"},
      // A '[' line without ']' is no header: its entries stay in the section before it.
      {"[S]\r\na=1\r\n[Sec\r\nb=2", "Sec", "b", missing},
      {"[S]\r\na=1\r\n[Sec\r\nb=2", "S", "b", "2"},
      {"[S]\r\n[k=1", "S", "[k", "1"},
      // A bare key has no value and hides a later entry of that key.
      {"[S]\r\nKey\r\nKey=1", "S", "Key", missing},
      {"[S]\r\n  key \t\r\nKey=1", "S", "Key", missing},
      {"[S]\r\nKey\r\nOther=1", "S", "Other", "1"},
      // Vertical tab, form feed and Ctrl-Z are blanks around names and values.
      {"[S]\r\nk=\v\f\x1Av\x1A\f\v", "S", "k", "v"},
      {"[S]\r\n\vk\f=v", "S", "k", "v"},
      {"[\x1AS\v]\r\nk=v", "S", "k", "v"},
      {"[S]\r\nk=v", "\v\tS\f ", "\x1A k\t", "v"},
      {"[S]\r\nk=\"\va\x1A\"", "S", "k", "\va\x1A"},
      {"[S]\r\nk=a\x1A\vb", "S", "k", "a\x1A\vb"},
      {"[S]\r\nk=\x01v\x01", "S", "k", "\x01v\x01"},
      {"[S]\r\nk=v\r\n\x1A", "S", "k", "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.file) + " [" + Printable(c.section) + "] " + Printable(c.key));
    EXPECT_EQ(IniDocument::Parse(c.file).Find(c.section, c.key), c.value);
  }
}

TEST(IniDocumentTest, SetGivesABareKeyItsValue) {
  IniDocument document = IniDocument::Parse(CrlfLines({"[S]", "Key", "Key=1"}));
  document.Set("S", "key", "9");
  EXPECT_EQ(document.Serialize(), CrlfLines({"[S]", "Key=9", "Key=1"}));
  EXPECT_EQ(IniDocument::Parse(document.Serialize()).Find("S", "Key"), "9");
}

TEST(IniDocumentTest, QuotedValuesReadAsWrittenUnlessTheProgramEscapedThem) {
  const struct {
    std::string written, read;
  } cases[] = {
      // Written elsewhere: read as the private-profile functions read them.
      {"\"C:\\new\\table\"", "C:\\new\\table"},
      {"\"\\\\server\\share\"", "\\\\server\\share"},
      {"\"C:\\\\dir\\\\\"", "C:\\\\dir\\\\"},
      {"\"x\\ty\\n\"", "x\\ty\\n"},
      {"'two\\r\\nlines'", "two\\r\\nlines"},
      {"\\\"json\\\"", "\\\"json\\\""},
      {"\\\"", "\\\""},
      // The escaped form the program writes.
      {"\\\"two\\r\\nlines\"", "two\r\nlines"},
      {"\\\"a\\\\b \"", "a\\b "},
      {"\\\"\"", ""},
      // The program's escaped values from before the mark: every backslash part of an escape,
      // and a value the old writer quoted.
      {"\"two\\r\\nlines\"", "two\r\nlines"},
      {"\"TDBChart\\r\\n\"", "TDBChart\r\n"},
      {"\" a\\\\b \"", " a\\b "},
      {"\"\"a\\\\b\"\"", "\"a\\b\""},
      {"\"C:\\new\"", "C:\new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(IniDocument::Parse("[S]\r\nk=" + c.written).Find("S", "k"), c.read);
  }
}

// The private-profile functions read a value as a C string: a NUL ends it, where this reader
// once kept the rest and a layout record with a NUL in it did not read.
TEST(IniDocumentTest, ANulEndsAValue) {
  const struct {
    std::string line;
    std::string read;
  } cases[] = {
      {"k=ab\0cd"s, "ab"},
      // The quotes are looked for in what comes before the NUL, as Wine does.
      {"k=\"ab\0cd\""s, "\"ab"},
      {"k=\"ab\"\0cd\""s, "ab"},
      {"k=  a\0 b  "s, "a"},
      {"k=\0"s, ""},
      {"k=FontStyle,0,FontSize,9,Left,1,Top,2,Width,3,Height,4\0junk"s,
       "FontStyle,0,FontSize,9,Left,1,Top,2,Width,3,Height,4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.line));
    const IniDocument document = IniDocument::Parse("[S]\r\n" + c.line + "\r\nj=1\r\n");
    EXPECT_EQ(document.Find("S", "k"), c.read);
    EXPECT_EQ(document.Find("S", "j"), "1");
  }
  // A value set with a NUL in it is written whole, and so reads up to the NUL.
  IniDocument document;
  document.Set("S", "k", "nul\0inside"s);
  EXPECT_EQ(IniDocument::Parse(document.Serialize()).Find("S", "k"), "nul");
}

TEST(IniDocumentTest, CrAndLfAndCrLfAllEndALine) {
  const std::vector<std::string> lines = {"[S]", "a=1", "", "b=2", "[T]", "c=3"};
  for (const std::string& end_of_line : {"\r\n"s, "\n"s, "\r"s}) {
    const std::string ended = JoinLines(lines, end_of_line);
    const std::string unended = ended.substr(0, ended.size() - end_of_line.size());
    for (const std::string& text : {ended, unended}) {
      SCOPED_TRACE(Printable(text));
      const IniDocument document = IniDocument::Parse(text);
      EXPECT_EQ(document.Find("S", "a"), "1");
      EXPECT_EQ(document.Find("S", "b"), "2");
      EXPECT_EQ(document.Find("T", "c"), "3");
      // Each line keeps its end; the last, which had none, takes the one the others have.
      EXPECT_EQ(document.Serialize(), ended);
    }
  }
  const IniDocument mixed = IniDocument::Parse("[S]\ra=1\r\r\nb=2\n\rc=3");
  EXPECT_EQ(mixed.Find("S", "c"), "3");
  EXPECT_EQ(mixed.Serialize(), "[S]\ra=1\r\r\nb=2\n\rc=3\r");
}

// Each line's end was once searched for past every later line when no LF followed: a file of CR
// lines took time growing with the square of its size, seconds for this one, minutes for 4 MB.
TEST(IniDocumentTest, AFileOfCrLinesIsReadInOnePass) {
  std::string file = "[S]\r";
  while (file.size() < 2'000'000) {
    file += "k=1\r";
  }
  const std::clock_t start = std::clock();
  const IniDocument document = IniDocument::Parse(file);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, 1.0) << "processor time";
  EXPECT_EQ(document.Find("S", "k"), "1");
  EXPECT_EQ(document.Serialize(), file);
}

// A Save that wrote CRLF for every line grew a file of LF or CR lines past the bound Load reads.
TEST(IniDocumentTest, SetKeepsEachLinesEndAndGivesNewLinesTheFilesUsualEnd) {
  struct Case {
    std::string file;
    std::string written;  // after the Sets below
  };
  const Case cases[] = {
      {"[S]\nk=1\n\n; c\n", "[S]\nk=2\nnew=3\n\n; c\n[T]\nt=4\n"},
      {"[S]\rk=1\r\r; c", "[S]\rk=2\rnew=3\r\r; c\r[T]\rt=4\r"},
      {"[S]\r\nk=1\r\n\r\n; c\r\n", "[S]\r\nk=2\r\nnew=3\r\n\r\n; c\r\n[T]\r\nt=4\r\n"},
      // The changed line keeps its own end; new lines take the end of most lines.
      {"[S]\nk=1\r\n; c\n", "[S]\nk=2\r\nnew=3\n; c\n[T]\nt=4\n"},
      // A tie, and a new file, give CRLF.
      {"[S]\nk=1\r\n", "[S]\nk=2\r\nnew=3\r\n[T]\r\nt=4\r\n"},
      {"", "[S]\r\nk=2\r\nnew=3\r\n[T]\r\nt=4\r\n"},
      // UTF-16: the same ends in two-byte units.
      {Utf16LE(u"[S]\nk=1\n"), Utf16LE(u"[S]\nk=2\nnew=3\n[T]\nt=4\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.file));
    IniDocument document = IniDocument::Parse(c.file);
    document.Set("S", "k", "2");
    document.Set("S", "new", "3");
    document.Set("T", "t", "4");
    EXPECT_EQ(Printable(document.Serialize()), Printable(c.written));
  }
}

// Thousands of blank lines and comments between entries are kept, and the entries around them
// are found and set as anywhere else.
TEST(IniDocumentTest, RunsOfBlankLinesAndCommentsKeepTheirBytes) {
  const std::string file =
      "\r\n\n;a\r\r[S]\n\n\r;b\nk=1\r" + std::string(5000, '\n') + "; c\n\n" + "j=2\n\n";
  IniDocument document = IniDocument::Parse(file);
  EXPECT_EQ(document.Serialize(), file);
  EXPECT_EQ(document.Find("S", "j"), "2");
  document.Set("S", "k", "9");
  document.Set("S", "n", "3");
  std::string expected = file;
  expected.replace(expected.find("k=1"), 3, "k=9");
  expected.insert(expected.find("j=2\n") + 4, "n=3\n");
  EXPECT_EQ(Printable(document.Serialize()), Printable(expected));
}

TEST(IniDocumentTest, SetKeepsEveryOtherLineOfAWindowsFile) {
  const std::string original = CrlfLines({
      "; Written by the Windows version",
      "[Form1]",
      "Left = 100",
      "TOP=200",
      "",
      "[Language]",
      "File=japanese.lng",
      "  ; trailing comment",
  });
  IniDocument document = IniDocument::Parse(original);
  document.Set("form1", "top", "250");
  EXPECT_EQ(document.Serialize(), CrlfLines({
                                      "; Written by the Windows version",
                                      "[Form1]",
                                      "Left = 100",
                                      "TOP=250",
                                      "",
                                      "[Language]",
                                      "File=japanese.lng",
                                      "  ; trailing comment",
                                  }));
}

TEST(IniDocumentTest, SetReplacesAValueUnderTheKeysOwnSpelling) {
  IniDocument document = IniDocument::Parse(CrlfLines({"[Sec]", "  MyKey  =  old  ", "x=1"}));
  document.Set(" SEC ", "mykey", "new");
  EXPECT_EQ(document.Serialize(), CrlfLines({"[Sec]", "MyKey=new", "x=1"}));
}

TEST(IniDocumentTest, SetOfTheSameValueLeavesTheLineAsItWas) {
  const std::string original = CrlfLines({"[S]", "  k = \"v\"  "});
  IniDocument document = IniDocument::Parse(original);
  document.Set("S", "K", "v");
  EXPECT_EQ(document.Serialize(), original);
}

TEST(IniDocumentTest, SetWritesTheFirstOfDuplicateSectionsAndKeys) {
  IniDocument document =
      IniDocument::Parse(CrlfLines({"[S]", "k=1", "k=2", "[s]", "k=3", "other=4"}));
  document.Set("S", "k", "9");
  document.Set("S", "other", "5");
  EXPECT_EQ(document.Serialize(),
            CrlfLines({"[S]", "k=9", "k=2", "other=5", "[s]", "k=3", "other=4"}));
}

TEST(IniDocumentTest, NewKeyGoesAfterTheLastEntryOfItsSection) {
  const struct {
    std::vector<std::string> before, after;
  } cases[] = {
      {{"[A]", "a1=1", "; comment after the entries", "", "[B]", "b1=1"},
       {"[A]", "a1=1", "new=x", "; comment after the entries", "", "[B]", "b1=1"}},
      {{"[A]", "a1=1", "free text", "a2=2", "", "[B]"},
       {"[A]", "a1=1", "free text", "a2=2", "new=x", "", "[B]"}},
      {{"[A]", "; only a comment", "", "[B]", "b1=1"},
       {"[A]", "new=x", "; only a comment", "", "[B]", "b1=1"}},
      {{"[A]"}, {"[A]", "new=x"}},
      {{"[B]", "b=1", "[A]", "a=1", "", ""}, {"[B]", "b=1", "[A]", "a=1", "new=x", "", ""}},
  };
  for (const auto& c : cases) {
    IniDocument document = IniDocument::Parse(CrlfLines(c.before));
    document.Set("a", "new", "x");
    EXPECT_EQ(Printable(document.Serialize()), Printable(CrlfLines(c.after)));
  }
}

TEST(IniDocumentTest, NewSectionGoesAtTheEndOfTheFile) {
  const struct {
    std::string before, after;
  } cases[] = {
      {"", CrlfLines({"[New]", "k=v"})},
      {CrlfLines({"[A]", "a=1"}), CrlfLines({"[A]", "a=1", "[New]", "k=v"})},
      {CrlfLines({"[A]", "a=1", ""}), CrlfLines({"[A]", "a=1", "", "[New]", "k=v"})},
      {"[A]\na=1", "[A]\na=1\n[New]\nk=v\n"},
      {CrlfLines({"; just a comment"}), CrlfLines({"; just a comment", "[New]", "k=v"})},
  };
  for (const auto& c : cases) {
    IniDocument document = IniDocument::Parse(c.before);
    document.Set(" New ", " k ", "v");
    EXPECT_EQ(Printable(document.Serialize()), Printable(c.after));
  }
}

TEST(IniDocumentTest, EveryValueReadsBackAsWritten) {
  const std::string values[] = {
      "",
      "plain",
      " leading",
      "trailing ",
      "\tboth\t",
      " ",
      "\"quoted\"",
      "'single'",
      "\"",
      "'",
      "\"\"",
      "''",
      "\"half",
      "half'",
      "'mixed\"",
      "a\rb",
      "a\nb",
      "a\r\nb",
      "\r\n",
      "\n\n",
      "C:\\path\\",
      "\\n is not a newline",
      "\\r\\n\\\\",
      "back\\",
      "\\",
      " \\r ",
      "\"C:\\new\\table\"",
      "\"C:\\new\"",
      " a\\\\b ",
      "\"a\\\\b\"",
      "\\\"json\\\"",
      "\\\"escaped\"",
      "\\\"",
      "\v vt \f",
      "\x1A",
      "\t\x01",
      "\" \\\" \"",
      "a=b;c",
      ";starts like a comment",
      "[starts like a header]",
      "表ソゾ ｱ 😀",
      std::string(5000, 'x') + " " + std::string(5000, 'y'),
  };
  for (const std::string& value : values) {
    SCOPED_TRACE("value: " + Printable(value));
    IniDocument document = IniDocument::Parse(CrlfLines({"[S]", "before=1", "after=2"}));
    document.Set("S", "k", value);
    EXPECT_EQ(document.Find("S", "k"), value);
    const IniDocument reread = IniDocument::Parse(document.Serialize());
    EXPECT_EQ(reread.Find("S", "k"), value);
    EXPECT_EQ(reread.Find("S", "before"), "1");
    EXPECT_EQ(reread.Find("S", "after"), "2");
    document.Set("S", "k", "replaced");
    EXPECT_EQ(IniDocument::Parse(document.Serialize()).Find("S", "k"), "replaced");
  }
}

TEST(IniDocumentTest, OnlyValuesThatNeedItAreQuoted) {
  const struct {
    std::string value, line;
  } cases[] = {
      {"plain", "k=plain"},
      {"", "k="},
      {"C:\\dir\\", "k=C:\\dir\\"},
      {"a \"b\" c", "k=a \"b\" c"},
      {"\"half", "k=\"half"},
      {" x", "k=\" x\""},
      {"x\t", "k=\"x\t\""},
      {"\"q\"", "k=\"\"q\"\""},
      {"'q'", "k=\"'q'\""},
      {"a\\b\nc\rd", "k=\\\"a\\\\b\\nc\\rd\""},
      // Double quotes would make these read as escaped values of the earlier writer.
      {"\"C:\\new\"", "k='\"C:\\new\"'"},
      {" a\\\\b ", "k=' a\\\\b '"},
  };
  for (const auto& c : cases) {
    IniDocument document;
    document.Set("S", "k", c.value);
    EXPECT_EQ(Printable(document.Serialize()), Printable(CrlfLines({"[S]", c.line})));
  }
}

TEST(IniDocumentTest, NamesThatWouldNotReadBackAreRefused) {
  const struct {
    std::string section, key;
  } cases[] = {
      {"a]b", "k"}, {"a\nb", "k"}, {"a\rb", "k"}, {"S", "a=b"},        {"S", "a\nb"},
      {"S", ";k"},  {"S", " ;k"},  {"S", "[k"},   {"S\n[Other]", "k"}, {"S", "k\r\n[Other]\r\nx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + Printable(c.section) + "] " + Printable(c.key));
    const std::string original = CrlfLines({"[S]", "k=1"});
    IniDocument document = IniDocument::Parse(original);
    EXPECT_THROW(document.Set(c.section, c.key, "v"), EIniFileException);
    EXPECT_EQ(document.Serialize(), original);
  }
}

TEST(IniDocumentTest, ShiftJisFileIsDecodedBeforeItIsParsed) {
  // ゾ is 83 5D: its second byte is ']'. 表 (95 5C) and ソ (83 5C) end in '\'.
  const std::string original =
      "[\x83\x5D]\r\n\x95\x5C=\x83\x5C\r\nkey=\x83\x5D\x83\x5D\r\n"
      "[\x83\x5B\x83\x5D]\r\nk=\x82\xA0\r\n";
  IniDocument document = IniDocument::Parse(original);
  EXPECT_EQ(document.Find("ゾ", "表"), "ソ");
  EXPECT_EQ(document.Find("ゾ", "key"), "ゾゾ");
  EXPECT_EQ(document.Find("ゼゾ", "k"), "あ");

  document.Set("ゾ", "key", " 表ゾ ");
  document.Set("ゼゾ", "新", "ソ");
  EXPECT_EQ(document.Serialize(),
            "[\x83\x5D]\r\n\x95\x5C=\x83\x5C\r\nkey=\" \x95\x5C\x83\x5D \"\r\n"
            "[\x83\x5B\x83\x5D]\r\nk=\x82\xA0\r\n\x90\x56=\x83\x5C\r\n");
}

TEST(IniDocumentTest, SetRewritesOnlyTheLinesItChanges) {
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      // ED 47 and FA 63 both decode to U+6631; the code page writes it back as FA 63.
      {"CP932 with NEC and IBM codes of one character",
       "[S]\r\nnec=\xED\x47\r\nibm=\xFA\x63\r\nk=\x82\xA0\r\n",
       "[S]\r\nnec=\xED\x47\r\nibm=\xFA\x63\r\nk=\x90\x56\r\n"},
      {"CP932 with stray bytes",
       "[S]\r\nja=\x83\x5C\x83\x5D\x95\x5C\r\nbad=\x80\xA0\xFD\xFE\xFF\r\ncut=\x82\r\nk=1\r\n",
       "[S]\r\nja=\x83\x5C\x83\x5D\x95\x5C\r\nbad=\x80\xA0\xFD\xFE\xFF\r\ncut=\x82\r\nk="
       "\x90\x56\r\n"},
      {"UTF-8 with a stray byte", "[S]\r\nbad=\xE6\x96\xB0\xFF\r\nk=1\r\n",
       "[S]\r\nbad=\xE6\x96\xB0\xFF\r\nk=\xE6\x96\xB0\r\n"},
      {"UTF-16 with an unpaired surrogate", Utf16LE(u"[S]\r\nbad=\xD800x\r\nk=1\r\n"),
       Utf16LE(u"[S]\r\nbad=\xD800x\r\nk=新\r\n")},
      {"lines ending in LF", "[S]\nbad=\xFF\nk=1", "[S]\nbad=\xFF\nk=\xE6\x96\xB0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IniDocument document = IniDocument::Parse(c.before);
    document.Set("S", "k", "新");
    EXPECT_EQ(Printable(document.Serialize()), Printable(c.after));
    EXPECT_EQ(IniDocument::Parse(document.Serialize()).Find("S", "k"), "新");
  }
}

TEST(IniDocumentTest, StrayBytesInAShiftJisFileReadAsReplacementCharacters) {
  const IniDocument document = IniDocument::Parse(
      "[\x83\x5D]\r\n\x95\x5C=\x83\x5C\r\nbad=a\x80z\r\ncut=\x83\r\n\xFD\x83\x5D=\xA0\r\n");
  const struct {
    std::string key;
    std::optional<std::string> value;
  } cases[] = {{"表", "ソ"}, {"bad", "a\uFFFDz"}, {"cut", "\uFFFD"}, {"\uFFFDゾ", "\uFFFD"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(document.Find("ゾ", c.key), c.value);
  }
}

TEST(IniDocumentTest, ShiftJisFileBecomesUtf16WhenAValueIsOutsideTheCodePage) {
  IniDocument document = IniDocument::Parse("[\x83\x5D]\r\nk=\x95\x5C\r\n");
  document.Set("ゾ", "emoji", "😀");
  const std::string bytes = document.Serialize();
  EXPECT_EQ(bytes, Utf16LE(u"[ゾ]\r\nk=表\r\nemoji=😀\r\n"));
  const IniDocument reread = IniDocument::Parse(bytes);
  EXPECT_EQ(reread.Find("ゾ", "k"), "表");
  EXPECT_EQ(reread.Find("ゾ", "emoji"), "😀");
}

// A new file, or one that holds only ASCII so far, is written as the Windows version on a
// Japanese system writes it, so that it reads it back: in its code page when every character
// fits there, else as UTF-16LE with its mark. A file in another encoding keeps it.
TEST(IniDocumentTest, NewAndAsciiFilesAreWrittenAsTheWindowsVersionReadsThem) {
  const struct {
    const char* what;
    std::optional<std::string> before;  // nothing: a new document
    std::string value;
    std::string after;
  } cases[] = {
      {"a new file, ASCII", std::nullopt, "1", "[S]\r\nk=1\r\n"},
      {"a new file, Japanese", std::nullopt, "表ｱ", "[S]\r\nk=\x95\x5C\xB1\r\n"},
      {"a new file, outside the code page", std::nullopt, "😀", Utf16LE(u"[S]\r\nk=😀\r\n")},
      {"a new file, an accented letter", std::nullopt, "é", Utf16LE(u"[S]\r\nk=é\r\n")},
      {"an ASCII file, Japanese", "[S]\nj=1\n", "表", "[S]\nj=1\nk=\x95\x5C\n"},
      {"an ASCII file, outside the code page", "; note\r\n[S]\r\nk=0\r\n", "¥",
       Utf16LE(u"; note\r\n[S]\r\nk=¥\r\n")},
      {"a UTF-8 file written by hand", "[S]\r\nj=表\r\n", "ソ", "[S]\r\nj=表\r\nk=ソ\r\n"},
      {"a UTF-8 file, outside the code page", "[S]\r\nj=表\r\n", "😀", "[S]\r\nj=表\r\nk=😀\r\n"},
      {"a UTF-16 file", Utf16LE(u"[S]\r\n"), "表", Utf16LE(u"[S]\r\nk=表\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IniDocument document = c.before ? IniDocument::Parse(*c.before) : IniDocument();
    document.Set("S", "k", c.value);
    EXPECT_EQ(Printable(document.Serialize()), Printable(c.after));
    EXPECT_EQ(IniDocument::Parse(document.Serialize()).Find("S", "k"), c.value);
  }
}

// A document that replaces a file whole takes that file's encoding, as a new file where there
// is none or it is in no encoding.
TEST(IniDocumentTest, AnEmptyDocumentTakesTheEncodingOfTheFileItReplaces) {
  const TemporaryDirectory folder("ini-encoding");
  const std::string path = (folder.Path() / "LanguageJ.ini").string();
  const struct {
    const char* what;
    std::optional<std::string> file;  // nothing: no file
    std::string written;              // of [S] k=ボ
  } cases[] = {
      {"no file", std::nullopt, "[S]\r\nk=\x83\x7B\r\n"},
      {"ASCII", "[S]\r\nk=a\r\n", "[S]\r\nk=\x83\x7B\r\n"},
      {"the code page", "[S]\r\nk=\x95\x5C\r\n", "[S]\r\nk=\x83\x7B\r\n"},
      {"UTF-8", "[S]\r\nk=表\r\n", "[S]\r\nk=ボ\r\n"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[S]\r\n", "\xEF\xBB\xBF[S]\r\nk=ボ\r\n"},
      {"UTF-16LE", Utf16LE(u"[S]\r\n"), Utf16LE(u"[S]\r\nk=ボ\r\n")},
      {"no encoding", "\x80\xA0\xFF", "[S]\r\nk=\x83\x7B\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    if (c.file) WriteBytes(path, *c.file);
    IniDocument document = IniDocument::EmptyInEncodingOf(path);
    document.Set("S", "k", "ボ");
    EXPECT_EQ(Printable(document.Serialize()), Printable(c.written));
  }
}

// Both byte orders, as the Windows version reads them: the mark says which.
TEST(IniDocumentTest, Utf16FileIsReadAndWrittenInUtf16) {
  for (const auto utf16 : {Utf16LE, Utf16BE}) {
    IniDocument document = IniDocument::Parse(utf16(u"[Lang]\r\nName=日本語\r\nOld=x\r\n"));
    EXPECT_EQ(document.Find("lang", "name"), "日本語");
    document.Set("Lang", "Name", "表 😀");
    document.Set("Lang", "New", "1");
    EXPECT_EQ(Printable(document.Serialize()),
              Printable(utf16(u"[Lang]\r\nName=表 😀\r\nOld=x\r\nNew=1\r\n")));
  }
}

TEST(IniDocumentTest, Utf8MarkIsKept) {
  IniDocument document = IniDocument::Parse("\xEF\xBB\xBF[S]\r\nk=1\r\n");
  EXPECT_EQ(document.Find("S", "k"), "1");
  document.Set("S", "k", "2");
  EXPECT_EQ(document.Serialize(), "\xEF\xBB\xBF[S]\r\nk=2\r\n");
}

TEST(IniDocumentTest, GarbageParsesAndStillTakesNewValues) {
  std::mt19937 random(99);
  const std::string alphabet = "[]=;\"' \t\r\n\\aZ\0\x81\x5D\xFF\xFE\xEF\xBB\xBF"s;
  for (int round = 0; round < 500; ++round) {
    std::string bytes(random() % 200, '\0');
    for (char& c : bytes) {
      c = round % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
    }
    SCOPED_TRACE(Printable(bytes));
    IniDocument document = IniDocument::Parse(bytes);
    document.Find("a", "b");
    document.Set("Fuzz", "key", " value\r\n");
    const IniDocument reread = IniDocument::Parse(document.Serialize());
    ASSERT_EQ(reread.Find("fuzz", "KEY"), " value\r\n");
    ASSERT_EQ(reread.Serialize(), document.Serialize());
  }
}

// The lines of a text whose every line ends with LF.
long LineCount(std::string_view text) { return std::count(text.begin(), text.end(), '\n'); }

// A document keeps a file's bytes and finds its entries by their place in them: a Set rewrites
// its own line, in its own place and with its own end, also a line set before, a last line
// without an end, and lines of UTF-16 or the code page; every other byte stays as it was.
TEST(IniDocumentTest, SetRewritesItsLineInPlaceAndKeepsEveryOtherByte) {
  struct Case {
    std::string file;
    std::string written;  // after the Sets below
  };
  const Case cases[] = {
      {"[S]\r\nk=1\rdup\nk=2\r\n;c\nlast=1",
       "[S]\r\nk=9\rdup\nk=2\r\n;c\nlast=8\r\nnew=7\r\n[T]\r\nt=6\r\n"},
      // The code page, and stray bytes that no encoding reads, stay as they are.
      {"[S]\r\nk=\x83\x5C\n;\x83\x5D\r\nlast=\x95\x5C",
       "[S]\r\nk=9\n;\x83\x5D\r\nlast=8\r\nnew=7\r\n[T]\r\nt=6\r\n"},
      {"[S]\n;\xFF\nk=\xFE\nlast=1\n[T]\n", "[S]\n;\xFF\nk=9\nlast=8\nnew=7\n[T]\nt=6\n"},
      {Utf16LE(u"[S]\rk=1\r\n;\u30BD\rlast=1"),
       Utf16LE(u"[S]\rk=9\r\n;\u30BD\rlast=8\rnew=7\r[T]\rt=6\r")},
      {Utf16BE(u"[S]\nk=1\r;c\nlast=1\n"), Utf16BE(u"[S]\nk=9\r;c\nlast=8\nnew=7\n[T]\nt=6\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.file));
    IniDocument document = IniDocument::Parse(c.file);
    document.Set("S", "k", "5");
    document.Set("S", "k", "9");
    document.Set("S", "last", "8");
    document.Set("S", "new", "7");
    document.Set("T", "t", "6");
    EXPECT_EQ(Printable(document.Serialize()), Printable(c.written));
    EXPECT_EQ(document.Find("s", "K"), "9");
    EXPECT_EQ(IniDocument::Parse(document.Serialize()).Find("S", "last"), "8");
  }
}

// Sets of every key of a file, again and again, and new keys among them: each key stays one
// line in its place, and reads back with its last value.
TEST(IniDocumentTest, ManySetsOfAFilesKeysKeepOneLineEachInItsPlace) {
  constexpr int kSections = 300;
  constexpr int kKeys = 20;
  const auto file_with = [](int round, bool with_new_keys) {
    std::string file;
    for (int section = 0; section < kSections; ++section) {
      file += "[S" + std::to_string(section) + "]\n; keys\n";
      for (int key = 0; key < kKeys; ++key) {
        file += "k" + std::to_string(key) + "=" + std::to_string(round * key + section) + "\n";
      }
      if (with_new_keys) file += "new=" + std::to_string(section) + "\n";
      file += "\n";
    }
    return file;
  };
  IniDocument document = IniDocument::Parse(file_with(0, false));
  for (int round = 1; round <= 3; ++round) {
    for (int section = 0; section < kSections; ++section) {
      for (int key = 0; key < kKeys; ++key) {
        document.Set("s" + std::to_string(section), "K" + std::to_string(key),
                     std::to_string(round * key + section));
      }
      document.Set("S" + std::to_string(section), "new", std::to_string(section));
    }
  }
  EXPECT_EQ(document.Serialize(), file_with(3, true));
  for (int section = 0; section < kSections; section += 7) {
    ASSERT_EQ(document.Find("S" + std::to_string(section), "k5"), std::to_string(15 + section));
  }
}

// The time these take as the count grows is bench_files' IniDocumentSet* cases.
TEST(IniDocumentTest, ManyKeysInOneSectionAreEachFoundAndWrittenOnce) {
  constexpr int kKeys = 100000;
  IniDocument document = IniDocument::Parse(CrlfLines({"[S]", "first=0", "; end"}));
  for (int i = 0; i < kKeys; ++i) {
    document.Set("s", "Key" + std::to_string(i), std::to_string(i));
  }
  for (int i = 0; i < kKeys; i += 7) {
    ASSERT_EQ(document.Find("S", "KEY" + std::to_string(i)), std::to_string(i));
  }
  const IniDocument reread = IniDocument::Parse(document.Serialize());
  for (int i = 0; i < kKeys; i += 7) {
    ASSERT_EQ(reread.Find("S", "key" + std::to_string(i)), std::to_string(i));
  }
  EXPECT_EQ(reread.Find("s", "first"), "0");
  EXPECT_EQ(LineCount(document.Serialize()), kKeys + 3) << "one line per key";
}

TEST(IniDocumentTest, ManySectionsAreEachFoundAndWrittenOnce) {
  constexpr int kSections = 50000;
  IniDocument document;
  for (int i = 0; i < kSections; ++i) {
    document.Set("Section" + std::to_string(i), "k", std::to_string(i));
  }
  const IniDocument reread = IniDocument::Parse(document.Serialize());
  for (int i = 0; i < kSections; i += 3) {
    ASSERT_EQ(reread.Find("SECTION" + std::to_string(i), "K"), std::to_string(i));
  }
  EXPECT_EQ(LineCount(document.Serialize()), 2 * kSections) << "a header and a key each";
}

// The largest layout record (every number of 11 characters), under a name of 20 characters, for
// 100,000 controls: the file Save writes stays within what Load reads.
TEST(IniDocumentTest, ALayoutOfAHundredThousandControlsFitsTheBound) {
  const std::string number = "-2147483648";
  const std::string record = "FontStyle,0,FontSize," + number + ",Left," + number + ",Top," +
                             number + ",Width," + number + ",Height," + number;
  ASSERT_EQ(record.size(), 102u);
  IniDocument document;
  for (int i = 0; i < 100000; ++i) {
    const std::string index = std::to_string(i);
    document.Set("Form" + std::to_string(i % 20), std::string(20 - index.size(), 'C') + index,
                 record);
  }
  const std::string bytes = document.Serialize();
  EXPECT_LE(bytes.size(), kMaxIniFileSize);
  EXPECT_EQ(IniDocument::Parse(bytes).Find("form7", std::string(15, 'C') + "99987"), record);
}

// A fresh directory per test, removed afterwards.
class IniDocumentFileTest : public testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }

  std::vector<std::string> DirectoryEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static void ExpectUnableToWrite(const IniDocument& document, const std::string& path) {
    try {
      document.SaveAtomically(path);
      ADD_FAILURE() << "no exception for " << path;
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), "Unable to write to " + path);
    }
  }

  static IniDocument SampleDocument() {
    IniDocument document;
    document.Set("S", "k", "new value");
    return document;
  }

  TemporaryDirectory temporary_{"inidoc"};
  std::filesystem::path directory_ = temporary_.Path();
};

TEST_F(IniDocumentFileTest, LoadOfAMissingFileIsEmpty) {
  EXPECT_EQ(IniDocument::Load(PathOf("missing.ini")).Serialize(), "");
  EXPECT_EQ(IniDocument::Load(PathOf("no-dir/missing.ini")).Serialize(), "");
  EXPECT_EQ(IniDocument::Load("").Serialize(), "");
}

TEST_F(IniDocumentFileTest, LoadOfADirectoryThrows) {
  std::filesystem::create_directory(PathOf("dir.ini"));
  try {
    IniDocument::Load(PathOf("dir.ini"));
    ADD_FAILURE() << "no exception";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message(), "Unable to read " + PathOf("dir.ini"));
  }
}

TEST_F(IniDocumentFileTest, LoadOfAnUnreadableFileThrows) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads files whatever their permission bits";
  }
  WriteBytes(PathOf("secret.ini"), "[S]\r\nk=1\r\n");
  chmod(PathOf("secret.ini").c_str(), 0);
  EXPECT_THROW(IniDocument::Load(PathOf("secret.ini")), EIniFileException);
}

TEST_F(IniDocumentFileTest, SaveWritesTheBytesAndLeavesNoTemporaryFile) {
  const IniDocument document = SampleDocument();
  document.SaveAtomically(PathOf("new.ini"));
  EXPECT_EQ(ReadBytes(PathOf("new.ini")), document.Serialize());
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"new.ini"});
  EXPECT_EQ(IniDocument::Load(PathOf("new.ini")).Find("s", "K"), "new value");
}

TEST_F(IniDocumentFileTest, SaveGivesANewFileTheUsualPermissions) {
  const mode_t old_mask = umask(027);
  SampleDocument().SaveAtomically(PathOf("new.ini"));
  umask(old_mask);
  struct stat status {};
  ASSERT_EQ(stat(PathOf("new.ini").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(IniDocumentFileTest, SaveKeepsThePermissionBitsOfTheOldFile) {
  for (const mode_t mode : {0600u, 0640u, 0664u, 0620u}) {
    WriteBytes(PathOf("kept.ini"), "[S]\r\nk=old\r\n");
    ASSERT_EQ(chmod(PathOf("kept.ini").c_str(), mode), 0);
    IniDocument document = IniDocument::Load(PathOf("kept.ini"));
    document.Set("S", "k", "new");
    document.SaveAtomically(PathOf("kept.ini"));
    struct stat status {};
    ASSERT_EQ(stat(PathOf("kept.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(ReadBytes(PathOf("kept.ini")), "[S]\r\nk=new\r\n");
    std::filesystem::remove(PathOf("kept.ini"));
  }
}

TEST_F(IniDocumentFileTest, SaveThroughASymbolicLinkUpdatesTheLinkedFile) {
  std::filesystem::create_directory(PathOf("real"));
  WriteBytes(PathOf("real/settings.ini"), "[S]\r\nk=old\r\n");
  std::filesystem::create_symlink("real/settings.ini", PathOf("link.ini"));
  IniDocument document = IniDocument::Load(PathOf("link.ini"));
  document.Set("S", "k", "new");
  document.SaveAtomically(PathOf("link.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.ini")));
  EXPECT_EQ(ReadBytes(PathOf("real/settings.ini")), "[S]\r\nk=new\r\n");
}

TEST_F(IniDocumentFileTest, SaveFailsWhereNoFileCanBeWritten) {
  std::filesystem::create_directory(PathOf("dir.ini"));
  const IniDocument document = SampleDocument();
  ExpectUnableToWrite(document, PathOf("dir.ini"));
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("dir.ini")));
  ExpectUnableToWrite(document, PathOf("no-such-dir/x.ini"));
  ExpectUnableToWrite(document, "");
  // Not even root can create a file in /proc.
  ExpectUnableToWrite(document, "/proc/formtweak-test.ini");
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"dir.ini"});
}

// In a folder where no replacement can be made, a file the user may write is written in place
// (the same file, every name of it), as the Windows version writes; one the user may not write
// is still refused. Run as a user whom the folder's permission binds.
TEST_F(IniDocumentFileTest, SaveInAReadOnlyDirectoryWritesAWritableFileInPlace) {
  const std::string old_bytes = "[S]\r\nk=old, a longer value than the new one\r\n";
  WriteBytes(PathOf("old.ini"), old_bytes);
  WriteBytes(PathOf("locked.ini"), old_bytes);
  std::filesystem::create_hard_link(PathOf("old.ini"), PathOf("other-name.ini"));
  for (const char* name : {"old.ini", "locked.ini"}) GiveToUnprivilegedUser(PathOf(name));
  ASSERT_EQ(chmod(PathOf("locked.ini").c_str(), 0444), 0);
  GiveToUnprivilegedUser(directory_);
  ASSERT_EQ(chmod(directory_.c_str(), 0555), 0);
  struct stat before {};
  ASSERT_EQ(stat(PathOf("old.ini").c_str(), &before), 0);

  const std::optional<bool> written = AnswerAsUnprivilegedUser([&] {
    SampleDocument().SaveAtomically(PathOf("old.ini"));
    try {
      SampleDocument().SaveAtomically(PathOf("locked.ini"));
      return false;
    } catch (const EIniFileException&) {
      return true;
    }
  });
  if (!written) GTEST_SKIP() << "cannot run as a user without root's rights here";
  EXPECT_TRUE(*written) << "the file without write permission is refused";
  EXPECT_EQ(ReadBytes(PathOf("old.ini")), SampleDocument().Serialize());
  EXPECT_EQ(ReadBytes(PathOf("other-name.ini")), SampleDocument().Serialize());
  EXPECT_EQ(ReadBytes(PathOf("locked.ini")), old_bytes);
  struct stat after {};
  ASSERT_EQ(stat(PathOf("old.ini").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(DirectoryEntries(),
            (std::vector<std::string>{"locked.ini", "old.ini", "other-name.ini"}));
}

// Limits the size of files this process may write, so that a save fails half way even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit limit = old_limit_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_limit_);
    signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
  sighandler_t old_handler_;
};

// A file Save wrote larger than the bound could never be loaded or saved again: such a Save is
// refused before anything is written.
TEST_F(IniDocumentFileTest, SaveRefusesToWriteMoreThanLoadReads) {
  const std::string old_bytes = "[S]\nk=old\n";
  WriteBytes(PathOf("old.ini"), old_bytes);
  IniDocument document = IniDocument::Load(PathOf("old.ini"));
  // The value that fills the file to the bound: the lines "[S]", "k=<value>", each with LF.
  const std::size_t room = kMaxIniFileSize - "[S]\nk=\n"s.size();
  document.Set("S", "k", std::string(room + 1, 'v'));
  try {
    document.SaveAtomically(PathOf("old.ini"));
    ADD_FAILURE() << "no exception";
  } catch (const EIniFileTooLarge& error) {
    EXPECT_EQ(error.Message(), "Unable to write to " + PathOf("old.ini") +
                                   ": it is larger than 12 MB, which no layout or language "
                                   "file reaches");
  }
  EXPECT_EQ(ReadBytes(PathOf("old.ini")), old_bytes);
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"old.ini"});
  // One byte less is written, and reads back.
  document.Set("S", "k", std::string(room, 'v'));
  document.SaveAtomically(PathOf("old.ini"));
  EXPECT_EQ(IniDocument::Load(PathOf("old.ini")).Find("S", "k")->size(), room);
}

TEST_F(IniDocumentFileTest, FailedSaveLeavesTheOldFileByteForByte) {
  const std::string old_bytes = "; old\n[S]\nk=old\n";
  WriteBytes(PathOf("old.ini"), old_bytes);
  IniDocument document = IniDocument::Load(PathOf("old.ini"));
  document.Set("S", "k", std::string(100000, 'v'));
  {
    FileSizeLimit limit(4096);
    ExpectUnableToWrite(document, PathOf("old.ini"));
  }
  EXPECT_EQ(ReadBytes(PathOf("old.ini")), old_bytes);
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"old.ini"});
}

}  // namespace
}  // namespace formlib
