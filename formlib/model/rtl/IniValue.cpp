#include "rtl/IniValue.h"

#include <optional>

#include "rtl/IniGrammar.h"

namespace formlib::ini {
namespace {

constexpr std::string_view kEscapedMark = "\\\"";

bool HasMatchingQuotes(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
         value.back() == value.front();
}

bool IsEscape(char c) { return c == '\\' || c == 'r' || c == 'n'; }

// Whether every backslash of the text starts one of the escapes \\, \r, \n.
bool HasOnlyValidEscapes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      continue;
    }
    if (i + 1 == text.size() || !IsEscape(text[i + 1])) {
      return false;
    }
    ++i;
  }
  return true;
}

std::string Escape(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size() + 8);
  for (char c : value) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The text must have only valid escapes.
std::string Unescape(std::string_view escaped) {
  std::string value;
  value.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      value += escaped[i];
      continue;
    }
    const char next = escaped[++i];
    value += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
  }
  return value;
}

// The escaped form: the mark, the escaped text, the closing quote.
bool IsEscapedForm(std::string_view value) {
  return value.size() > kEscapedMark.size() && value.starts_with(kEscapedMark) &&
         value.ends_with('"') &&
         HasOnlyValidEscapes(value.substr(kEscapedMark.size(), value.size() - 3));
}

// Whether the text inside double quotes is what the writer before the mark made of a value:
// it quoted a value with a space or tab at either end, matching quotes around it or a line
// break in it, and escaped every backslash, CR and LF in it.
bool IsOldEscapedForm(std::string_view inner) {
  if (inner.find('\\') == std::string_view::npos || !HasOnlyValidEscapes(inner)) {
    return false;
  }
  const std::string value = Unescape(inner);
  const auto old_blank = [](char c) { return c == ' ' || c == '\t'; };
  return (!value.empty() && (old_blank(value.front()) || old_blank(value.back()))) ||
         HasMatchingQuotes(value) || HasLineBreak(value);
}

// The value as ReadValue gives it where that is the raw text without its blanks: where it is
// neither quoted nor escaped.
std::optional<std::string_view> BareValue(std::string_view raw) {
  const std::string_view trimmed = Trim(raw);
  if (IsEscapedForm(trimmed) || HasMatchingQuotes(trimmed)) {
    return std::nullopt;
  }
  return trimmed;
}

}  // namespace

std::string ReadValue(std::string_view raw) {
  const std::string_view value = Trim(raw);
  if (IsEscapedForm(value)) {
    return Unescape(value.substr(kEscapedMark.size(), value.size() - 3));
  }
  if (!HasMatchingQuotes(value)) {
    return std::string(value);
  }
  const std::string_view inner = value.substr(1, value.size() - 2);
  return value.front() == '"' && IsOldEscapedForm(inner) ? Unescape(inner) : std::string(inner);
}

void ReadValueInto(std::string_view raw, std::string& value) {
  if (const std::optional<std::string_view> bare = BareValue(raw)) {
    value.assign(*bare);
  } else {
    value = ReadValue(raw);
  }
}

bool ReadsAs(std::string_view raw, std::string_view value) {
  const std::optional<std::string_view> bare = BareValue(raw);
  return bare ? *bare == value : ReadValue(raw) == value;
}

// A value reads as itself when it has no blanks at either end and no quotes or escaped form
// around it: unquoting or unescaping gives a shorter text.
bool StandsBare(std::string_view value) {
  return !HasLineBreak(value) && Trim(value).size() == value.size() && !IsEscapedForm(value) &&
         !HasMatchingQuotes(value);
}

std::string WriteValue(std::string_view value) {
  if (StandsBare(value)) {
    return std::string(value);
  }
  if (!HasLineBreak(value)) {
    for (const char quote : {'"', '\''}) {
      std::string quoted = quote + std::string(value) + quote;
      if (ReadValue(quoted) == value) {
        return quoted;
      }
    }
  }
  return std::string(kEscapedMark) + Escape(value) + "\"";
}

}  // namespace formlib::ini
