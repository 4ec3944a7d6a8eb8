#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace formlib::ini {

// The grammar of one line of an INI file, as the private-profile functions read it (see
// IniDocument for the conventions it follows). Blanks are the characters those functions strip
// around names and values: space, tab, vertical tab, form feed and Ctrl-Z. A line whose first
// non-blank character is '[' and which has a ']' after it is a header; one whose first non-blank
// character is ';' is a comment, as is a blank line; any other line is an entry: a key, and a
// value after the first '=' when the line has one. A key without '=' has no value.

enum class LineKind : std::uint8_t { Header, Entry, Other };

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

// An entry's key (without blanks around it), and its value as it stands after the first '=' up
// to a NUL, which ends it as the private-profile functions read it as a C string (see IniValue
// for how it reads), nothing for a key without '='.
std::string_view EntryKey(std::string_view entry);
std::optional<std::string_view> EntryValue(std::string_view entry);

// Throw EIniFileException for a name that would not read back as itself: a section name with
// ']', a key name with '=' or starting with ';' or '[', a CR or LF in either.
void CheckSectionName(std::string_view name);
void CheckKeyName(std::string_view name);

// How a line ends in the file: the last line may have no end.
enum class LineEnd : std::uint8_t { None, CrLf, Lf, Cr };

// The code units of a text: bytes, or UTF-16 units, of which only 0D 00 and 0A 00 (00 0D and
// 00 0A big-endian) end a line.
enum class CodeUnit : std::uint8_t { Byte, Utf16LE, Utf16BE };

// Finds the CRs and LFs of a text in order, each byte looked at once: a search for one of the
// two keeps its answer until the position passes it, so that a text of many CRs and no LF (or
// the reverse) is not searched to its end once per line.
class LineBreakFinder {
 public:
  explicit LineBreakFinder(std::string_view text) : text_(text) {}
  // The position of the first CR or LF at or after `position`, or the text's size; positions
  // asked for must not decrease.
  std::size_t Next(std::size_t position);

 private:
  std::string_view text_;
  std::size_t next_carriage_return_ = 0;  // valid while the position is at or before it
  std::size_t next_line_feed_ = 0;
  bool searched_ = false;
};

// Calls visit(offset, size, end) for each line of text; CR, LF and CRLF end a line, and a last
// line without an end counts (with LineEnd::None).
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit, CodeUnit unit = CodeUnit::Byte) {
  const std::size_t width = unit == CodeUnit::Byte ? 1 : 2;
  const std::size_t low = unit == CodeUnit::Utf16BE ? 1 : 0;  // the byte that holds CR or LF
  const auto line_break_at = [text, width, low](std::size_t position) {
    const char c = text[position + low];
    const bool is_break =
        (c == '\r' || c == '\n') && (width == 1 || text[position + 1 - low] == '\0');
    return is_break ? c : '\0';
  };
  LineBreakFinder finder(text);
  std::size_t start = 0;
  std::size_t position = 0;
  while (position + width <= text.size()) {
    const char c = line_break_at(position);
    if (c == '\0') {
      position = width == 1 ? finder.Next(position + 1) : position + width;
      continue;
    }
    const bool crlf =
        c == '\r' && position + 2 * width <= text.size() && line_break_at(position + width) == '\n';
    visit(start, position - start, crlf ? LineEnd::CrLf : c == '\r' ? LineEnd::Cr : LineEnd::Lf);
    position += crlf ? 2 * width : width;
    start = position;
  }
  if (start < text.size()) {
    visit(start, text.size() - start, LineEnd::None);
  }
}

}  // namespace formlib::ini
