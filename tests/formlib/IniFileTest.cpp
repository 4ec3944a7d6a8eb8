/*
 * Runs TIniFile on real files in a temporary directory and compares raw bytes after writes, so
 * that line ends, quoting and neighbouring lines count as much as the values. A TIniFile gets
 * nothing but a path, and the tests change the file behind it to show that reads and writes start
 * from what is on disk at that moment. Failures must surface as EIniFileException with the path in
 * the message, while a missing file or entry gives the caller's default.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "rtl/Exception.h"
#include "rtl/IniFile.h"

namespace formlib {
namespace {

// A fresh directory per test, removed afterwards.
class IniFileTest : public testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }

  // Must stay above directory_, which is initialised from it: members are initialised in order of
  // declaration.
  TemporaryDirectory temporary_{"inifile"};
  std::filesystem::path directory_ = temporary_.Path();
};

TEST_F(IniFileTest, MissingFileOrEntryGivesTheDefault) {
  const TIniFile missing(PathOf("missing.ini"));
  EXPECT_EQ(missing.ReadString("S", "k", "default"), "default");
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing.ini")));

  WriteBytes(PathOf("some.ini"), "[S]\r\nk=1\r\n");
  const TIniFile some(PathOf("some.ini"));
  EXPECT_EQ(some.ReadString("S", "other", "default"), "default");
  EXPECT_EQ(some.ReadString("T", "k", ""), "");
  // Case does not matter in section or key: s and K find k=1 under [S].
  EXPECT_EQ(some.ReadString("s", "K", "default"), "1");
}

TEST_F(IniFileTest, WrittenValuesReadBackThroughTheFile) {
  TIniFile ini(PathOf("layout.ini"));
  EXPECT_EQ(ini.FileName(), PathOf("layout.ini"));
  ini.WriteString("Form1", "Left", "41");
  ini.WriteString("Form1", "Caption", " two\r\nlines ");
  ini.WriteString("Button1", "Left", "-5");
  // The caption has outer spaces and a line break, so it is stored on one line: a backslash and a
  // quote, the text with its line break escaped, and a closing quote. The plain numbers stay bare.
  EXPECT_EQ(ReadBytes(PathOf("layout.ini")),
            "[Form1]\r\nLeft=41\r\nCaption=\\\" two\\r\\nlines \"\r\n[Button1]\r\nLeft=-5\r\n");
  const TIniFile other(PathOf("layout.ini"));
  EXPECT_EQ(other.ReadString("form1", "caption", ""), " two\r\nlines ");
  EXPECT_EQ(other.ReadString("BUTTON1", "left", ""), "-5");
}

TEST_F(IniFileTest, EveryCallSeesTheFileAsItIsNow) {
  const TIniFile ini(PathOf("shared.ini"));
  WriteBytes(PathOf("shared.ini"), "[S]\r\nk=first\r\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "first");
  WriteBytes(PathOf("shared.ini"), "[S]\r\nk=second\r\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "second");

  TIniFile writer(PathOf("shared.ini"));
  // This edit comes after writer was constructed, so WriteString has to read the file anew or
  // k=third and the edited line would be lost.
  WriteBytes(PathOf("shared.ini"), "[S]\r\nk=third\r\nedited=outside\r\n");
  writer.WriteString("S", "new", "1");
  EXPECT_EQ(ReadBytes(PathOf("shared.ini")), "[S]\r\nk=third\r\nedited=outside\r\nnew=1\r\n");
}

TEST_F(IniFileTest, WriteStringKeepsTheOtherLinesOfAWindowsFile) {
  const std::string windows_file =
      "; layout\r\n[Form1]\r\nLeft = 100\r\nTOP=200\r\n\r\n[Lang]\r\nfile = ja.lng\r\n";
  WriteBytes(PathOf("win.ini"), windows_file);
  TIniFile ini(PathOf("win.ini"));
  // Finds TOP under [Form1] and replaces its value alone, keeping the key's spelling. Width is new
  // and goes after the section's last entry, ahead of the blank line.
  ini.WriteString("FORM1", "Top", "250");
  ini.WriteString("Form1", "Width", "300");
  EXPECT_EQ(ReadBytes(PathOf("win.ini")),
            "; layout\r\n[Form1]\r\nLeft = 100\r\nTOP=250\r\nWidth=300\r\n\r\n[Lang]\r\n"
            "file = ja.lng\r\n");
}

TEST_F(IniFileTest, ADirectoryInPlaceOfTheFileIsReportedWithItsPath) {
  std::filesystem::create_directory(PathOf("dir.ini"));
  TIniFile ini(PathOf("dir.ini"));
  try {
    ini.ReadString("S", "k", "default");
    ADD_FAILURE() << "no exception on read";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message(), "Unable to read " + PathOf("dir.ini"));
  }
  try {
    ini.WriteString("S", "k", "v");
    ADD_FAILURE() << "no exception on write";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message(), "Unable to write to " + PathOf("dir.ini"));
  }
}

TEST_F(IniFileTest, FailedWritesLeaveTheFileAsItWas) {
  const std::string original = "[S]\nk=1\n";
  WriteBytes(PathOf("a.ini"), original);
  TIniFile ini(PathOf("a.ini"));
  // Names that would break the line format: an equals sign inside the key, a bracket that closes
  // the header early, and a line feed that would start a section T.
  const struct {
    std::string section, key;
  } unwritable[] = {{"S", "a=b"}, {"S]", "k"}, {"S", "k\n[T]"}};
  for (const auto& c : unwritable) {
    try {
      ini.WriteString(c.section, c.key, "v");
      ADD_FAILURE() << "no exception for " << c.section << " " << c.key;
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), "Unable to write to " + PathOf("a.ini"));
    }
  }
  EXPECT_EQ(ReadBytes(PathOf("a.ini")), original);

  TIniFile nowhere("");
  EXPECT_THROW(nowhere.WriteString("S", "k", "v"), EIniFileException);
  EXPECT_EQ(nowhere.ReadString("S", "k", "default"), "default");
}

}  // namespace
}  // namespace formlib
