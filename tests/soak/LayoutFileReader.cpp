/*
 * Splits a layout file's bytes into sections of keys and values, and takes a single value apart
 * into its six numbers. Read fills the map in one pass and stops at the first line that breaks the
 * format, so a caller gets either a whole reader or one message. Value folds its arguments with
 * the same function that folded the stored names, and what it finds can be handed to ReadRecord,
 * which needs no reader.
 */
#include "LayoutFileReader.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // The last search cannot fail, since a non-blank was found: "  a b " gives first 2, last 4 and
  // so a length of 3.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A name as it is compared: without blanks around it, ASCII letters in lower case.
std::string Folded(std::string_view name) {
  std::string folded(TrimBlanks(name));
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// A tab is refused too. Where char is signed, bytes from 0x80 up are negative and fail the first
// test; where it is unsigned, they fail the second.
bool IsPrintableAscii(std::string_view line) {
  for (const char c : line) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// An int written as std::to_string writes it: no plus sign, no leading zero, no blanks.
std::optional<int> CanonicalInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars takes "007" and "-0", but they are written back as "7" and "0", so the comparison
  // refuses them. Empty text and numbers beyond int have already failed above.
  if (std::to_string(value) != text) return std::nullopt;
  return value;
}

}  // namespace

std::string DescribeRecord(const LayoutFileRecord& record) {
  return "style " + std::to_string(record.style_code) + ", size " +
         std::to_string(record.font_size) + ", (" + std::to_string(record.left) + ", " +
         std::to_string(record.top) + ") " + std::to_string(record.width) + " x " +
         std::to_string(record.height);
}

std::variant<LayoutFileReader, std::string> LayoutFileReader::Read(std::string_view bytes) {
  LayoutFileReader reader;
  std::map<std::string, std::string>* section = nullptr;  // none before the first header
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::string where = "line " + std::to_string(number);
    // The last line needs its CR LF as well. A lone CR or LF does not end a line; it stays in it
    // and fails the printable test.
    const auto end = bytes.find("\r\n");
    if (end == std::string_view::npos) return where + " does not end with CR LF";
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 2);
    if (!IsPrintableAscii(line)) return where + " holds a byte that is no printable ASCII";
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.starts_with(';')) continue;
    if (text.starts_with('[')) {
      if (!text.ends_with(']')) return where + " is a header without its ']'";
      // A repeated header leads back to the section already stored, so its entries join the
      // earlier ones. The pointer stays valid as sections are added, because a map does not move
      // its elements.
      section =
          &reader.sections_.try_emplace(Folded(text.substr(1, text.size() - 2))).first->second;
      continue;
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return where + " is neither a header nor an entry";
    if (!section) return where + " is an entry before the first header";
    // The split is at the first '=', so "k=a=b" has the value "a=b". Only the key is trimmed here:
    // blanks right after the '=' stay in the value.
    section->try_emplace(Folded(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return reader;
}

std::optional<std::string> LayoutFileReader::Value(std::string_view section,
                                                   std::string_view key) const {
  const auto found_section = sections_.find(Folded(section));
  if (found_section == sections_.end()) return std::nullopt;
  const auto found = found_section->second.find(Folded(key));
  if (found == found_section->second.end()) return std::nullopt;
  return found->second;
}

std::variant<LayoutFileRecord, std::string> LayoutFileReader::ReadRecord(std::string_view value) {
  LayoutFileRecord record;
  const std::array<std::pair<std::string_view, int*>, 6> fields = {{
      {"FontStyle", &record.style_code},
      {"FontSize", &record.font_size},
      {"Left", &record.left},
      {"Top", &record.top},
      {"Width", &record.width},
      {"Height", &record.height},
  }};
  std::string_view rest = value;
  for (const auto& [keyword, number] : fields) {
    // The substr cannot throw, because the keyword has just matched; at the end of the text it is
    // empty and so differs from the comma.
    if (!rest.starts_with(keyword) || rest.substr(keyword.size(), 1) != ",") {
      return "no \"" + std::string(keyword) + ",\" where it belongs";
    }
    // From "FontStyle,1,FontSize,8" this removes 10 characters; "1" is then read and the rest
    // becomes "FontSize,8".
    rest.remove_prefix(keyword.size() + 1);
    const auto comma = rest.find(',');
    const std::string_view text = rest.substr(0, comma);
    const std::optional<int> read = CanonicalInt(text);
    if (!read) return "the " + std::string(keyword) + " \"" + std::string(text) + "\" is no int";
    *number = *read;
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // Even a bare comma after the last number is refused.
    if (keyword == "Height" && comma != std::string_view::npos) return "text after the height";
  }
  return record;
}
