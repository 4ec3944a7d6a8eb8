#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/IniNameIndex.h"
#include "rtl/TextEncoding.h"

namespace formlib {

// The in-memory form of one INI file, read and written with the conventions of the Windows
// private-profile functions:
//  - section and key names match without regard to ASCII letter case and to blanks around them;
//  - the first of duplicate sections, and the first of duplicate keys in it, is the one read and
//    written; later duplicates stay in the file untouched;
//  - a line whose first non-blank character is ';' is a comment; one whose first non-blank
//    character is '[' is a header naming the section up to the first ']' (text after it is
//    ignored); a line with '=' is an entry; every other line, and every line Set does not
//    change, is written back as it was;
//  - CR, LF and CRLF end a line; lines are written with CRLF in the file's own encoding.
// Values are read without surrounding blanks and without one pair of matching quotes (" or ').
// Set writes a value bare unless it has a blank at either end, matching quotes around it, or a CR
// or LF in it: such a value goes in double quotes with '\' written as \\, CR as \r and LF as \n.
// Escapes are undone only inside double quotes, so every value Set writes reads back whole.
class IniDocument {
 public:
  // An empty document, written as a new file: UTF-8 without a mark.
  IniDocument();

  // A missing file gives an empty document; a file that exists but cannot be read (a
  // directory, no permission) throws EIniFileException("Unable to read <path>").
  static IniDocument Load(const std::string& path);

  // Decodes a whole file's bytes (see DecodeTextFile) and reads its lines. Never throws for
  // bad input.
  static IniDocument Parse(std::string_view bytes);

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // Replaces the value of an existing entry (keeping the key's spelling), or adds the key after
  // the last entry of its section, or adds "[section]" and the entry at the end of the file.
  // Invalid UTF-8 is stored as U+FFFD. A name that would not read back as itself (a section
  // name with ']', a key name with '=' or starting with ';' or '[', a CR or LF in either)
  // throws EIniFileException.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes: each line ends with CRLF; the encoding is the one the file was read in
  // (see EncodeTextFile), UTF-8 without a mark for a new file.
  std::string Serialize() const;

  // Replaces the file at path all at once (see ReplaceFileAtomically). On any failure the old
  // file is left as it was and EIniFileException("Unable to write to <path>") is thrown.
  void SaveAtomically(const std::string& path) const;

 private:
  // A line's text, without its line end: a span of text_.
  struct Line {
    std::size_t offset = 0;
    std::size_t size = 0;
  };

  // The lines from one header up to the next. New keys go at the end of `lines`, so that they
  // follow the last entry and precede the comments and blank lines after it.
  struct Section {
    std::vector<Line> lines;     // the header, then the lines up to the last entry
    std::vector<Line> trailing;  // the lines after the last entry
    bool searchable = false;     // the first section of its name (not duplicates, not the
                                 // lines before the first header)
    IniNameIndex keys;           // key -> index in lines
  };

  void AddParsedLine(Line line);
  // Puts an entry after the last entry of the section (the trailing lines stay after it).
  void AddEntry(Section& section, Line line);
  Section& AddSection(Line header);
  Line AppendLine(const std::string& text);
  std::string_view TextOf(Line line) const;
  std::string_view SectionNameAt(std::size_t section) const;
  std::string_view KeyAt(const Section& section, std::size_t line) const;
  // Names must be valid UTF-8.
  std::optional<std::size_t> SectionIndexOf(std::string_view name) const;
  std::optional<std::size_t> KeyIndexOf(const Section& section, std::string_view key) const;

  std::string text_;  // the decoded file, followed by the lines Set has written since
  TextFileEncoding encoding_ = TextFileEncoding::Utf8;
  std::vector<Section> sections_;  // sections_[0] holds the lines before the first header
  IniNameIndex section_index_;     // section name -> index in sections_ of the first one
};

}  // namespace formlib
