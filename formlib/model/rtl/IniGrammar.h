#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace formlib::ini {

// The grammar of one line of an INI file (see IniDocument for the conventions it follows). A
// line whose first non-blank character is '[' is a header, one whose first non-blank character
// is ';' is a comment, one with '=' is an entry; blanks are spaces and tabs.

enum class LineKind { Header, Entry, Other };

LineKind Classify(std::string_view line);

// The text without the blanks at either end.
std::string_view Trim(std::string_view text);

// A header's name runs from the '[' to the first ']', or to the end of a line without one.
std::string_view HeaderName(std::string_view header);

// An entry's key (without blanks around it) and its value as it stands after the first '='.
std::string_view EntryKey(std::string_view entry);
std::string_view EntryValue(std::string_view entry);

// A value as read: without surrounding blanks and without one pair of matching quotes; escapes
// are undone only inside double quotes.
std::string ReadValue(std::string_view raw);

// A value as written: bare unless ReadValue would not give it back whole, else in double quotes
// with '\' written as \\, CR as \r and LF as \n.
std::string WriteValue(std::string_view value);

// Throw EIniFileException for a name that would not read back as itself: a section name with
// ']', a key name with '=' or starting with ';' or '[', a CR or LF in either.
void CheckSectionName(std::string_view name);
void CheckKeyName(std::string_view name);

// Calls visit(offset, size) for each line of text; CR, LF and CRLF end a line, and a last line
// without an end counts.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    const char c = text[position];
    if (c != '\r' && c != '\n') {
      ++position;
      continue;
    }
    visit(start, position - start);
    const bool crlf = c == '\r' && position + 1 < text.size() && text[position + 1] == '\n';
    position += crlf ? 2 : 1;
    start = position;
  }
  if (start < text.size()) {
    visit(start, text.size() - start);
  }
}

}  // namespace formlib::ini
