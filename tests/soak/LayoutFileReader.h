#pragma once

// LayoutFileReader: the soak's own reader of the layout file, written from the file's format
// and sharing no code with the program's INI and record readers, so that a fault that writes
// and reads back the same wrong way still shows.
//
// The file as Save writes it: printable ASCII lines, each ended by CR LF; a line is a header
// "[name]", an entry "key=value", a comment starting with ';', or empty. Section and key names
// match without regard to ASCII case and to blanks around them; of duplicates, the first counts.
// A value is a record:
//   FontStyle,<code>,FontSize,<points>,Left,<x>,Top,<y>,Width,<w>,Height,<h>
// each number written as std::to_string writes an int.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct LayoutFileRecord {
  int style_code = 0;
  int font_size = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LayoutFileRecord&) const = default;
};

std::string DescribeRecord(const LayoutFileRecord& record);

class LayoutFileReader {
 public:
  // The file's entries, or what in its bytes breaks the format.
  static std::variant<LayoutFileReader, std::string> Read(std::string_view bytes);

  // The value of the first entry `key` in the first section `section`.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // The record a value holds, or what in it breaks the format.
  static std::variant<LayoutFileRecord, std::string> ReadRecord(std::string_view value);

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;  // by folded name
};
