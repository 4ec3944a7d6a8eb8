#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/IniNameIndex.h"
#include "rtl/TextEncoding.h"

namespace formlib {

// The largest file IniDocument::Load reads: no layout or language file comes near it, and any
// text up to it is read, and a message about it shown, in well under a second.
inline constexpr std::size_t kMaxIniFileSize = 4 * 1024 * 1024;

// A file larger than kMaxIniFileSize: "<action> <path>: it is larger than 4 MB, ...".
class EIniFileTooLarge : public EIniFileException {
 public:
  EIniFileTooLarge(std::string_view action, const std::string& path);
};

// The in-memory form of one INI file, read and written with the conventions of the Windows
// private-profile functions:
//  - section and key names match without regard to ASCII letter case and to blanks around them
//    (spaces, tabs, vertical tabs, form feeds, Ctrl-Z);
//  - the first of duplicate sections, and the first of duplicate keys in it, is the one read and
//    written; later duplicates stay in the file untouched;
//  - a line whose first non-blank character is ';' is a comment; one whose first non-blank
//    character is '[' and which has a ']' is a header naming the section up to its first ']'
//    (text after it is ignored); any other non-blank line is an entry, "key=value", or a bare
//    "key" that has no value (it reads as missing and hides later entries of that key);
//  - CR, LF and CRLF end a line; lines are written with CRLF.
// Values read and write as IniValue describes: a value with a line break is written escaped.
// A line Set does not change is written back as the bytes it was read from, whatever the
// encoding; a changed or added line is written in the file's encoding (a file of ASCII so far,
// or a new one, takes the Windows Japanese code page, as the Windows version on a Japanese
// system writes), or, when that cannot carry it, the whole file is written as UTF-16LE with its
// mark, which that version reads too, since a file in two encodings cannot be read.
class IniDocument {
 public:
  // An empty document, written as a new file: ASCII, or the code page, or UTF-16LE (see above).
  IniDocument();

  // An empty document to be written in the encoding of the file at path, which it replaces
  // whole; as a new file where there is none, or it is too large to read, or it is in no
  // encoding. A file that exists but cannot be read throws as Load does.
  static IniDocument EmptyInEncodingOf(const std::string& path);

  // A missing file gives an empty document; a file that exists but cannot be read (a
  // directory, no permission) throws EIniFileException("Unable to read <path>"), and one larger
  // than kMaxIniFileSize throws EIniFileTooLarge before anything of it is read into memory
  // beyond that size.
  static IniDocument Load(const std::string& path);

  // Reads a whole file's lines, each decoded in the file's encoding (see DetectTextFileEncoding)
  // and kept with its bytes. Never throws for bad input.
  static IniDocument Parse(std::string_view bytes);

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // Find into `value`, reusing its storage: false, with value untouched, where Find gives nothing.
  bool FindInto(std::string_view section, std::string_view key, std::string& value) const;

  // For many look-ups in one section (see IniSectionReader): the section's place, found once,
  // or nothing when there is no section of that name; and FindInto within it. A place stays
  // valid as Set adds sections.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  bool FindInSection(std::size_t section, std::string_view key, std::string& value) const;

  // Replaces the value of an existing entry (keeping the key's spelling), or adds the key after
  // the last entry of its section, or adds "[section]" and the entry at the end of the file.
  // Invalid UTF-8 is stored as U+FFFD. A name that would not read back as itself (a section
  // name with ']', a key name with '=' or starting with ';' or '[', a CR or LF in either)
  // throws EIniFileException.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes: each line ends with CRLF; the encoding is the one the file was read in
  // (see the class comment for a new file, and for when it becomes UTF-16LE).
  std::string Serialize() const;

  // Replaces the file at path all at once (see ReplaceFileAtomically). On any failure the old
  // file is left as it was and EIniFileException("Unable to write to <path>") is thrown.
  void SaveAtomically(const std::string& path) const;

 private:
  // A line without its line end: its text, a span of text_ (or, with offset kTextIsBytes, the
  // same span of bytes_ as its bytes, as in a UTF-8 file), and for a line read from the file and
  // not changed since, the bytes it was read from, a span of bytes_.
  struct Line {
    static constexpr std::size_t kNotRead = static_cast<std::size_t>(-1);
    static constexpr std::size_t kTextIsBytes = static_cast<std::size_t>(-1);
    std::size_t offset = 0;
    std::size_t size = 0;
    std::size_t byte_offset = kNotRead;
    std::size_t byte_size = 0;
  };

  // The lines from one header up to the next, as indexes into lines_: the file's lines
  // [begin, end), of which [begin, entries_end) run up to the last entry, then the entries Set
  // added, which so follow the last entry and precede the comments and blank lines after it.
  struct Section {
    std::size_t begin = 0;
    std::size_t entries_end = 0;
    std::size_t end = 0;
    std::vector<std::size_t> added;
    bool searchable = false;      // the first section of its name (not duplicates, not the lines
                                  // before the first header)
    std::size_t entry_count = 0;  // of the file's lines, to size keys once after the parse
    IniNameIndex keys;            // key -> index in lines_
  };

  static IniDocument ParseOwned(std::string bytes);
  void AddParsedLine(Line line);
  // Adds a header line's section; its lines so far end at its header.
  Section& OpenSection(std::size_t header);
  // Indexes the keys of every section once the whole file is read, each index sized once.
  void IndexParsedKeys();
  // The text of the entry, if the section has one of that key.
  std::optional<std::string_view> FindEntry(std::size_t section, std::string_view key) const;
  // The file's bytes in `encoding`, its own or, for a file of ASCII so far, the code page;
  // nothing when that cannot carry a line Set wrote, or when the bytes would not be read back
  // in that encoding.
  std::optional<std::string> SerializeIn(TextFileEncoding encoding) const;
  template <typename Visit>
  void ForEachLineInOrder(Visit visit) const;
  // Puts an entry after the last entry of the section (the trailing lines stay after it).
  void AddEntry(Section& section, Line line);
  Section& AddSection(Line header);
  std::size_t AddLine(Line line);
  // Appends the pieces to text_ as one line; none may be a view into text_.
  Line AppendLine(std::initializer_list<std::string_view> pieces);
  std::string_view TextOf(Line line) const;
  std::string_view SectionNameAt(std::size_t section) const;
  std::string_view KeyAt(std::size_t line) const;
  // Names must be valid UTF-8.
  std::optional<std::size_t> SectionIndexOf(std::string_view name) const;
  std::optional<std::size_t> KeyIndexOf(const Section& section, std::string_view key) const;

  std::string bytes_;  // the file as read
  std::string text_;   // the decoded lines, followed by the lines Set has written since
  TextFileEncoding encoding_ = TextFileEncoding::Ascii;
  std::vector<Line> lines_;        // the file's lines in order, then the lines Set added
  std::vector<Section> sections_;  // sections_[0] holds the lines before the first header
  IniNameIndex section_index_;     // section name -> index in sections_ of the first one
};

}  // namespace formlib
