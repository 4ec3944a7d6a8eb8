#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace formlib::ini {

// The grammar of one line of an INI file, as the private-profile functions read it (see
// IniDocument for the conventions it follows). Blanks are the characters those functions strip
// around names and values: space, tab, vertical tab, form feed and Ctrl-Z. A line whose first
// non-blank character is '[' and which has a ']' after it is a header; one whose first non-blank
// character is ';' is a comment, as is a blank line; any other line is an entry: a key, and a
// value after the first '=' when the line has one. A key without '=' has no value.

enum class LineKind { Header, Entry, Other };

LineKind Classify(std::string_view line);

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

// The text without the blanks at either end. Inline: every name looked up is trimmed.
inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool HasLineBreak(std::string_view text);

// A header's name runs from the '[' to the first ']' of the line, without blanks around it;
// the rest of the line is ignored, as Windows reads it.
std::string_view HeaderName(std::string_view header);

// An entry's key (without blanks around it), and its value as it stands after the first '='
// (see IniValue for how it reads), nothing for a key without '='.
std::string_view EntryKey(std::string_view entry);
std::optional<std::string_view> EntryValue(std::string_view entry);

// Throw EIniFileException for a name that would not read back as itself: a section name with
// ']', a key name with '=' or starting with ';' or '[', a CR or LF in either.
void CheckSectionName(std::string_view name);
void CheckKeyName(std::string_view name);

// The position of the first CR or LF at or after `position`, or the text's size.
std::size_t NextLineBreak(std::string_view text, std::size_t position);

// Calls visit(offset, size) for each line of text; CR, LF and CRLF end a line, and a last line
// without an end counts. The text's characters are `width` bytes wide: 2 for UTF-16LE, where
// only the units 0D 00 and 0A 00 end a line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit, std::size_t width = 1) {
  const auto line_break_at = [text, width](std::size_t position) {
    const char c = text[position];
    const bool is_break = (c == '\r' || c == '\n') && (width == 1 || text[position + 1] == '\0');
    return is_break ? c : '\0';
  };
  std::size_t start = 0;
  std::size_t position = 0;
  while (position + width <= text.size()) {
    const char c = line_break_at(position);
    if (c == '\0') {
      position = width == 1 ? NextLineBreak(text, position + 1) : position + width;
      continue;
    }
    visit(start, position - start);
    const bool crlf =
        c == '\r' && position + 2 * width <= text.size() && line_break_at(position + width) == '\n';
    position += crlf ? 2 * width : width;
    start = position;
  }
  if (start < text.size()) {
    visit(start, text.size() - start);
  }
}

}  // namespace formlib::ini
