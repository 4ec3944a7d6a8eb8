#include "rtl/IniGrammar.h"

#include <algorithm>

#include "rtl/Exception.h"

namespace formlib::ini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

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

// One pass over the text; string_view::find_first_of would call memchr once per character.
bool HasLineBreak(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

LineKind Classify(std::string_view line) {
  const std::string_view content = Trim(line);
  if (content.starts_with('[') && content.find(']') != std::string_view::npos) {
    return LineKind::Header;
  }
  if (content.empty() || content.starts_with(';')) {
    return LineKind::Other;
  }
  return LineKind::Entry;
}

std::string_view HeaderName(std::string_view header) {
  const std::string_view content = Trim(header);
  return Trim(content.substr(1, content.rfind(']') - 1));
}

std::string_view EntryKey(std::string_view entry) { return Trim(entry.substr(0, entry.find('='))); }

bool HasValue(std::string_view entry) { return entry.find('=') != std::string_view::npos; }

std::string_view EntryValue(std::string_view entry) { return entry.substr(entry.find('=') + 1); }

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
