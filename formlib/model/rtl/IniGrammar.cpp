#include "rtl/IniGrammar.h"

#include <algorithm>
#include <cstring>

#include "rtl/Exception.h"

namespace formlib::ini {

// One pass over the text; string_view::find_first_of would call memchr once per character.
bool HasLineBreak(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

// Two memchr scans (for LF, then for CR before it) beat a test of every byte.
std::size_t NextLineBreak(std::string_view text, std::size_t position) {
  if (position >= text.size()) {
    return text.size();
  }
  const char* const from = text.data() + position;
  const std::size_t rest = text.size() - position;
  const void* const line_feed = std::memchr(from, '\n', rest);
  const std::size_t before_line_feed =
      line_feed ? static_cast<std::size_t>(static_cast<const char*>(line_feed) - from) : rest;
  const void* const carriage_return = std::memchr(from, '\r', before_line_feed);
  const std::size_t found =
      carriage_return ? static_cast<std::size_t>(static_cast<const char*>(carriage_return) - from)
                      : before_line_feed;
  return position + found;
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
  return Trim(content.substr(1, content.find(']') - 1));
}

std::string_view EntryKey(std::string_view entry) { return Trim(entry.substr(0, entry.find('='))); }

std::optional<std::string_view> EntryValue(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  return entry.substr(equals + 1);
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
