/*
 * Finds line breaks and takes single lines apart without copying: names and values come back as
 * views into the caller's text, which must outlive them. Classify comes first, since HeaderName
 * relies on the brackets it has found. The two Check functions guard the way in, refusing names
 * that these readers would split or classify differently.
 */
#include "rtl/IniGrammar.h"

#include <algorithm>
#include <cstring>

#include "rtl/Exception.h"

namespace formlib::ini {

// One pass over the text; string_view::find_first_of would call memchr once per character.
bool HasLineBreak(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

namespace {

// The position of the first `c` at or after `position`, or the text's size.
std::size_t Find(std::string_view text, char c, std::size_t position) {
  const void* const found = std::memchr(text.data() + position, c, text.size() - position);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
               : text.size();
}

}  // namespace

// Two memchr scans beat a test of every byte; each is done again only once passed.
std::size_t LineBreakFinder::Next(std::size_t position) {
  if (position >= text_.size()) {
    return text_.size();
  }
  // An answer at or after position still holds: in "a\r\nb", Next(2) searches again for a CR but
  // keeps the LF at 2. Without searched_, the initial zeros would pass for breaks at 0.
  if (!searched_ || position > next_carriage_return_) {
    next_carriage_return_ = Find(text_, '\r', position);
  }
  if (!searched_ || position > next_line_feed_) {
    next_line_feed_ = Find(text_, '\n', position);
  }
  searched_ = true;
  return std::min(next_carriage_return_, next_line_feed_);
}

LineKind Classify(std::string_view line) {
  const std::string_view content = Trim(line);
  // A '[' with no ']' falls through to an entry: "[a=b" has the key "[a".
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
  // Needs a line classified as Header. In "[ab]c" the ']' is at 3, so two characters are taken.
  return Trim(content.substr(1, content.find(']') - 1));
}

std::string_view EntryKey(std::string_view entry) { return Trim(entry.substr(0, entry.find('='))); }

std::optional<std::string_view> EntryValue(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view value = entry.substr(equals + 1);
  // Without a NUL, find gives npos and substr keeps the whole value.
  return value.substr(0, value.find('\0'));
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
