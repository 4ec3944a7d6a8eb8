#include "rtl/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

namespace formlib {
namespace {

constexpr int kLangJapanese = 1041;
constexpr int kLangEnglishUs = 1033;

// The locale name POSIX applies to messages: the first non-empty of these variables.
std::string_view MessagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return {};
}

}  // namespace

int GetSystemDefaultLangID() {
  return MessagesLocale().starts_with("ja") ? kLangJapanese : kLangEnglishUs;
}

}  // namespace formlib
