#include "rtl/IniGrammar.h"

#include <algorithm>

#include "rtl/Exception.h"

namespace formlib::ini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasMatchingQuotes(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
         value.back() == value.front();
}

// One pass over the text; string_view::find_first_of would call memchr once per character.
bool HasLineBreak(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

bool NeedsQuotes(std::string_view value) {
  if (value.empty()) {
    return false;
  }
  return IsBlank(value.front()) || IsBlank(value.back()) || HasMatchingQuotes(value) ||
         HasLineBreak(value);
}

std::string QuoteValue(std::string_view value) {
  std::string quoted = "\"";
  for (char c : value) {
    switch (c) {
      case '\\':
        quoted += "\\\\";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

// Undoes QuoteValue's escapes; any other backslash is kept as it stands.
std::string Unescape(std::string_view quoted) {
  std::string value;
  value.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const char next = i + 1 < quoted.size() ? quoted[i + 1] : '\0';
    if (quoted[i] == '\\' && (next == '\\' || next == 'r' || next == 'n')) {
      value += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
      ++i;
    } else {
      value += quoted[i];
    }
  }
  return value;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

LineKind Classify(std::string_view line) {
  const std::string_view content = Trim(line);
  if (content.starts_with('[')) {
    return LineKind::Header;
  }
  if (content.starts_with(';') || content.find('=') == std::string_view::npos) {
    return LineKind::Other;
  }
  return LineKind::Entry;
}

std::string_view HeaderName(std::string_view header) {
  const std::string_view content = Trim(header).substr(1);
  return Trim(content.substr(0, content.find(']')));
}

std::string_view EntryKey(std::string_view entry) { return Trim(entry.substr(0, entry.find('='))); }

std::string_view EntryValue(std::string_view entry) { return entry.substr(entry.find('=') + 1); }

std::string ReadValue(std::string_view raw) {
  const std::string_view value = Trim(raw);
  if (!HasMatchingQuotes(value)) {
    return std::string(value);
  }
  const std::string_view inner = value.substr(1, value.size() - 2);
  return value.front() == '"' ? Unescape(inner) : std::string(inner);
}

std::string WriteValue(std::string_view value) {
  return NeedsQuotes(value) ? QuoteValue(value) : std::string(value);
}

void CheckSectionName(std::string_view name) {
  if (name.find(']') != std::string_view::npos || HasLineBreak(name)) {
    throw EIniFileException("Invalid section name '" + std::string(name) + "'");
  }
}

void CheckKeyName(std::string_view name) {
  if (name.find('=') != std::string_view::npos || HasLineBreak(name) || name.starts_with(';') ||
      name.starts_with('[')) {
    throw EIniFileException("Invalid key name '" + std::string(name) + "'");
  }
}

}  // namespace formlib::ini
