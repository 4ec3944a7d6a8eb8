#include <gtest/gtest.h>

#include <string>

#include "rtl/IniDocument.h"
#include "rtl/IniSectionReader.h"

namespace formlib {
namespace {

// The reader finds a section once for many keys; whatever order the sections are asked in, each
// look-up gives what IniDocument::FindInto gives.
TEST(IniSectionReaderTest, EveryLookUpReadsAsTheDocumentDoes) {
  const IniDocument document = IniDocument::Parse(
      "[A]\r\nKey=in a\r\nOnly=a\r\n[B]\r\nKey=in b\r\nBare\r\n[a]\r\nKey=later duplicate\r\n");
  IniSectionReader reader(document);
  const struct {
    std::string section, key;
    bool found;
    std::string value;  // what value holds afterwards
  } steps[] = {
      {"A", "Key", true, "in a"},        {"A", "Only", true, "a"},     {"B", "Key", true, "in b"},
      {"B", "Only", false, "in b"},      {"B", "Bare", false, "in b"}, {" a ", "KEY", true, "in a"},
      {"Missing", "Key", false, "in a"}, {"", "Key", false, "in a"},   {"B", "Key", true, "in b"},
      {"A", "Key", true, "in a"},
  };
  std::string value;
  for (const auto& step : steps) {
    SCOPED_TRACE("[" + step.section + "] " + step.key);
    EXPECT_EQ(reader.FindInto(step.section, step.key, value), step.found);
    EXPECT_EQ(value, step.value);
    EXPECT_EQ(document.Find(step.section, step.key).has_value(), step.found);
  }
}

}  // namespace
}  // namespace formlib
