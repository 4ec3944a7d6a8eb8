// Compares the INI layer with the private-profile functions, as ProfileReference.exe answers
// for them under Wine (scripts/ini-reference-diff.sh runs both):
//   ini_reference_diff questions       prints the questions, one a line, for ProfileReference
//   ini_reference_diff compare ANSWERS prints each case the INI layer answers otherwise than
//                                      ANSWERS, the reference's output; exits 1 if there is one

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

#include "Hex.h"
#include "rtl/Exception.h"
#include "rtl/IniDocument.h"

namespace {

using formlib::IniDocument;

struct Case {
  std::string file, section, key;
  std::optional<std::string> value;  // written to section and key before the read, if any
  std::string read_section, read_key;
  // Why the INI layer answers otherwise than Wine on purpose, for a known difference.
  const char* known_difference = nullptr;
};

Case Read(std::string file, std::string section, std::string key) {
  return {std::move(file), section, key, std::nullopt, section, key};
}

Case Known(Case c, const char* why) {
  c.known_difference = why;
  return c;
}

constexpr const char* kBeforeTheFirstHeader =
    "the lines before the first header belong to no section";
constexpr const char* kEmptyHeader = "the entries under a [] header are found by the empty name";
constexpr const char* kFirstBracket =
    "Windows ends a header's name at its first ']' (Wine at its last)";
constexpr const char* kUtf8ByHand = "a UTF-8 file written by hand is read as UTF-8";

Case Write(std::string file, std::string section, std::string key, std::string value,
           std::string read_section, std::string read_key) {
  return {std::move(file),  std::move(section),      std::move(key),
          std::move(value), std::move(read_section), std::move(read_key)};
}

// Files the program writes, new or changed, read by the reference: it must read the text that
// was written, in whatever encoding the layer chose (the code page while the text fits there,
// else UTF-16LE; a file's own encoding otherwise).
void AddWrittenEncodings(std::vector<Case>& cases) {
  const struct {
    std::optional<std::string> file;  // nothing: a new file
    const char* value;
  } writes[] = {
      {std::nullopt, "ボタン"},
      {std::nullopt, "ﾐｽ ｷｬﾝｾﾙ"},
      {std::nullopt, "①髙∑"},
      {std::nullopt, "😀 and é"},
      {std::nullopt, "¥100"},
      {"[S]\r\nk=1\r\n", "表示"},
      {"[S]\r\nk=1\r\n", "Größe"},
      {"[S]\r\nj=\x83\x7B\r\nk=1\r\n", "ソ"},
      {"[S]\r\nj=\x83\x7B\r\nk=1\r\n", "한국어"},
      {"\xFF\xFE[\0S\0]\0\r\0\n\0"s, "ボタン"},
      {"\xEF\xBB\xBF[S]\r\n", "ボタン"},
      {"\xFE\xFF\0[\0S\0]\0\r\0\n"s, "ボタン"},
  };
  for (const auto& write : writes) {
    IniDocument document = write.file ? IniDocument::Parse(*write.file) : IniDocument();
    document.Set("S", "k", write.value);
    cases.push_back(Read(document.Serialize(), "S", "k"));
  }
}

// Every value the program writes, read by the reference: it must read what was written.
void AddWrittenValues(std::vector<Case>& cases) {
  const char* values[] = {
      "plain",        " leading", "trailing ",      "\tboth\t",    "\"quoted\"",
      "'single'",     "\"half",   "C:\\new\\table", "\"C:\\new\"", " a\\\\b ",
      "\\\"json\\\"", "\v vt \f", "\x1A",           "a=b;c",
  };
  for (const char* value : values) {
    IniDocument document;
    document.Set("S", "k", value);
    cases.push_back(Read(document.Serialize(), "S", "k"));
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      Known(Read("[Form1]]\r\nKey=1\r\n", "Form1", "Key"), kFirstBracket),
      Known(Read("[Form1]]\r\nKey=1\r\n", "Form1]", "Key"), kFirstBracket),
      Known(Read("[a]b]\r\nKey=1\r\n", "a", "Key"), kFirstBracket),
      Known(Read("[a]b]\r\nKey=1\r\n", "a]b", "Key"), kFirstBracket),
      Known(Read("[a]b]x\r\nKey=1\r\n", "a]b", "Key"), kFirstBracket),
      Known(Read("[s]whoops]\r\nk=1\r\n", "s", "k"), kFirstBracket),
      Known(Read("[s]whoops]\r\nk=1\r\n", "s]whoops", "k"), kFirstBracket),
      // Bytes that are both UTF-8 and the Japanese code page.
      Read("[S]\r\nk=\xD0\xBD\r\n", "S", "k"),
      Read("[S]\r\nk=\xCF\xB2\xD0\xBD\r\n", "S", "k"),
      Read("[S]\r\nk=\xC3\xA9\r\n", "S", "k"),
      Known(Read("[S]\r\nk=Caf\xC3\xA9\r\n", "S", "k"), kUtf8ByHand),
      Known(Read("[S]\r\nk=\xE6\x97\xA5\xE6\x9C\xAC\r\n", "S", "k"), kUtf8ByHand),
      // Files in the encodings of the Windows version.
      Read("[S]\r\nk=\x83\x7B\x83\x5E\x83\x93\r\n", "S", "k"),
      Read("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\x3D\xD8\x00\xDE\r\0\n\0"s, "S", "k"),
      Read("\xFE\xFF\0[\0S\0]\0\r\0\n\0k\0=\xD8\x3D\xDE\x00\0\r\0\n"s, "S", "k"),
      Read("\xFE\xFF\0[\0S\0]\0\n\0k\0=\x30\xDC\0\n"s, "S", "k"),
      // A NUL ends a value.
      Read("[S]\r\nk=ab\0cd\r\n"s, "S", "k"),
      Read("[S]\r\nk=\"ab\0cd\"\r\n"s, "S", "k"),
      Read("[S]\r\nk= a\0 b \r\nj=1\r\n"s, "S", "j"),
      Read("[S]\r\nk=FontStyle,0,FontSize,9,Left,1,Top,2,Width,3,Height,4\0x\r\n"s, "S", "k"),
      Read("[ Other ] text\r\nKey=1\r\n", "Other", "Key"),
      Read("[S]\r\na=1\r\n[Sec\r\nb=2\r\n", "Sec", "b"),
      Read("[S]\r\na=1\r\n[Sec\r\nb=2\r\n", "S", "b"),
      Read("[S]\r\n[k=1\r\n", "S", "[k"),
      Read("[S]\r\nKey\r\nKey=1\r\n", "S", "Key"),
      Read("[S]\r\n  Key  \r\nKey=1\r\n", "S", "Key"),
      Read("[S]\r\nk=\v\f\x1Av\x1A\f\v\r\n", "S", "k"),
      Read("[S]\r\n\vk\f=v\r\n", "S", "k"),
      Read("[\x1AS\v]\r\nk=v\r\n", "S", "k"),
      Read("[S]\r\nk=v\r\n", "\tS", "k"),
      Read("[S]\r\nk=v\r\n", "S\t", "k\t"),
      Read("[S]\r\nk=v\r\n", "\v\tS\f ", "\x1A k\t"),
      Read("[S]\r\nk=\"\va\x1A\"\r\n", "S", "k"),
      Read("[S]\r\nk=a\x1A\vb\r\n", "S", "k"),
      Read("[S]\r\nk=\x01v\x01\r\n", "S", "k"),
      Read("[S]\r\nk=\"C:\\new\\table\"\r\n", "S", "k"),
      Read("[S]\r\nk= \" a \" \r\n", "S", "k"),
      Read("[S]\r\nk='a'\r\n", "S", "k"),
      Read("[S]\r\nk=\"a'\r\n", "S", "k"),
      Read("[S]\r\nk=\"\r\n", "S", "k"),
      Read("[S]\r\nk=1\r\n[s]\r\nk=2\r\nj=3\r\n", "S", "j"),
      Read("[S]\r\nk=1\r\nK=2\r\n", "S", "k"),
      Read("[S]\r\n;k=1\r\n", "S", "k"),
      Read("[S]\r\n=1\r\n", "S", ""),
      Known(Read("x=0\r\n[S]\r\n", "", "x"), kBeforeTheFirstHeader),
      Known(Read("[]\r\nk=1\r\n", "", "k"), kEmptyHeader),
      Write("[S]\r\nk=v\r\n", "\tS", "k", "x", "S", "k"),
      Write("[S]\r\nk=v\r\n", "S", "k\t", "x", "S", "k"),
      Write("[S]\r\nk=v\r\n", " T ", " k ", "x", "T", "k"),
      Write("[S]\r\nKey\r\nKey=1\r\n", "S", "Key", "9", "S", "Key"),
      Known(Write("[Form1]]\r\nKey=1\r\n", "Form1", "Key", "9", "Form1]", "Key"), kFirstBracket),
      Write("[Form1]]\r\nKey=1\r\n", "Form1", "Key", "9", "Form1", "Key"),
      Write("[S]\r\na=1\r\n[Sec\r\nb=2\r\n", "S", "b", "9", "S", "b"),
      // Files of LF or CR lines keep their line ends, new lines included.
      Write("[S]\nk=v\n\n; c\n", "S", "k", "x", "S", "k"),
      Write("[S]\nk=v\n\n; c\n", "S", "new", "x", "S", "new"),
      Write("[S]\nk=v\n", "T", "t", "x", "T", "t"),
      Write("[S]\rk=v\r\r; c\r", "S", "new", "x", "S", "new"),
      Write("[S]\rk=v", "T", "t", "x", "T", "t"),
  };
  AddWrittenValues(cases);
  AddWrittenEncodings(cases);
  return cases;
}

std::string Question(const Case& c) {
  if (!c.value) {
    return "R " + ToHex(c.file) + " " + ToHex(c.section) + " " + ToHex(c.key);
  }
  return "W " + ToHex(c.file) + " " + ToHex(c.section) + " " + ToHex(c.key) + " " +
         ToHex(*c.value) + " " + ToHex(c.read_section) + " " + ToHex(c.read_key);
}

// What the INI layer answers, in the reference's words.
std::string Answer(const Case& c) {
  IniDocument document = IniDocument::Parse(c.file);
  if (c.value) {
    try {
      document.Set(c.section, c.key, *c.value);
    } catch (const formlib::EIniFileException&) {
      // A name the layer refuses leaves the file as it was.
    }
    document = IniDocument::Parse(document.Serialize());
  }
  const std::optional<std::string> value = document.Find(c.read_section, c.read_key);
  return value ? "1 " + ToHex(*value) : "0 -";
}

std::string Printable(const std::string& text) {
  std::string printable;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      printable += "\\x" + ToHex(std::string(1, static_cast<char>(c)));
    } else {
      printable += static_cast<char>(c);
    }
  }
  return printable;
}

int Compare(const std::vector<Case>& cases, std::istream& answers) {
  int differences = 0;
  int known = 0;
  std::string expected;
  for (const Case& c : cases) {
    if (!std::getline(answers, expected)) {
      std::cout << "the reference gave fewer answers than there are cases\n";
      return 1;
    }
    const std::string actual = Answer(c);
    if (actual == expected) {
      continue;
    }
    if (c.known_difference) {
      ++known;
      std::cout << "known (" << c.known_difference << "): ";
    } else {
      ++differences;
    }
    std::cout << "file \"" << Printable(c.file) << "\"";
    if (c.value) {
      std::cout << " write [" << Printable(c.section) << "] " << Printable(c.key) << " = \""
                << Printable(*c.value) << "\",";
    }
    std::cout << " read [" << Printable(c.read_section) << "] " << Printable(c.read_key)
              << ": reference " << expected << ", INI layer " << actual << "\n";
  }
  std::cout << cases.size() << " cases, " << differences << " differ, " << known
            << " known differences\n";
  return differences == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Case> cases = Cases();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "questions") {
    for (const Case& c : cases) {
      std::cout << Question(c) << "\n";
    }
    return 0;
  }
  if (mode == "compare" && argc == 3) {
    std::ifstream answers(argv[2]);
    return Compare(cases, answers);
  }
  std::cerr << "usage: ini_reference_diff questions | compare ANSWERS\n";
  return 2;
}
