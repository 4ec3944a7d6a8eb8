/*
 * Checks how the locale variables of the environment select the language ID, 1041 for Japanese and
 * 1033 otherwise. LC_ALL is asked first, then LC_MESSAGES, then LANG, and the first one that is
 * set and not empty decides alone. The test changes the environment of the process itself, so the
 * fixture saves the three variables before it and restores them after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "rtl/SystemLanguage.h"

namespace formlib {
namespace {

constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Saves the locale variables and puts them back, so that the other tests see the real locale.
class SystemLanguageTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = getenv(kLocaleVariables[i]);
      // getenv returns null for an unset variable and an empty string for an empty one; the
      // optional keeps the two apart, so that TearDown can unset instead of writing an empty
      // value. The string is copied because the pointer may go stale at the next setenv.
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      SetVariable(kLocaleVariables[i], saved_[i]);
    }
  }

  static void SetVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::optional<std::string> saved_[3];
};

TEST_F(SystemLanguageTest, JapaneseWhenTheFirstSetLocaleVariableIsJapanese) {
  const std::nullopt_t unset = std::nullopt;
  const struct {
    std::optional<std::string> lc_all, lc_messages, lang;
    int language;
  } cases[] = {
      {unset, unset, unset, 1033},
      {unset, unset, "ja_JP.UTF-8", 1041},
      {unset, unset, "ja", 1041},
      {unset, unset, "ja_JP", 1041},
      {unset, unset, "ja_JP.eucJP", 1041},
      {unset, unset, "ja_JP.SJIS", 1041},
      {unset, unset, "en_US.UTF-8", 1033},
      {unset, unset, "C", 1033},
      {unset, unset, "POSIX", 1033},
      {unset, unset, "de_DE.UTF-8", 1033},
      {unset, unset, "", 1033},
      {"en_US.UTF-8", unset, "ja_JP.UTF-8", 1033},
      {"C", "ja_JP.UTF-8", unset, 1033},
      {"ja_JP.UTF-8", unset, "en_US.UTF-8", 1041},
      {"", unset, "ja_JP.UTF-8", 1041},
      {"", "", "ja_JP.UTF-8", 1041},
      {unset, "ja_JP.UTF-8", "en_US.UTF-8", 1041},
      {unset, "en_GB.UTF-8", "ja_JP.UTF-8", 1033},
  };
  for (const auto& c : cases) {
    // All three are written for each case, so nothing carries over from the case before.
    SetVariable("LC_ALL", c.lc_all);
    SetVariable("LC_MESSAGES", c.lc_messages);
    SetVariable("LANG", c.lang);
    EXPECT_EQ(GetSystemDefaultLangID(), c.language)
        << "LC_ALL=" << c.lc_all.value_or("(unset)")
        << " LC_MESSAGES=" << c.lc_messages.value_or("(unset)")
        << " LANG=" << c.lang.value_or("(unset)");
  }
}

}  // namespace
}  // namespace formlib
