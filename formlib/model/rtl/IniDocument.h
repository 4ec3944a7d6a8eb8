#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/IniGrammar.h"
#include "rtl/IniNameIndex.h"
#include "rtl/TextEncoding.h"

namespace formlib {

// The largest file IniDocument reads and writes: a layout of 100,000 controls fits. A layout
// record is at most 102 characters (six numbers of up to 11), so a control's line,
// "<name>=<record>" and CRLF, is at most 125 bytes for a name of up to 20 characters: 100,000
// such controls take 12.5 MB, within the bound with room for their forms' headers (a layout of
// 100,000 labels as the program names them takes 7.6 MB). Any text up to it is read, and a
// message about it shown, in about half a second; a larger bound would take longer for files of
// millions of short lines.
inline constexpr std::size_t kMaxIniFileSize = 12 * 1024 * 1024;

// A file larger than kMaxIniFileSize: "<action> <path>: it is larger than 12 MB, ...".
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
//  - CR, LF and CRLF end a line; a line read from the file keeps its end, and a new line (or
//    the last line, which had none) takes the end most of the file's lines have, CRLF in a new
//    file or where there is a tie.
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

  // The file's bytes: each line ends as the class comment says; the encoding is the one the
  // file was read in (see the class comment for a new file, and for when it becomes UTF-16LE).
  std::string Serialize() const;

  // Replaces the file at path all at once (see ReplaceFileAtomically). On any failure the old
  // file is left as it was and EIniFileException("Unable to write to <path>") is thrown;
  // EIniFileTooLarge("Unable to write to", path) where the bytes would exceed kMaxIniFileSize,
  // which Load would refuse, before anything is written.
  void SaveAtomically(const std::string& path) const;

 private:
  // The file's bytes are kept once, as read, and a line of the file is nothing more than its
  // bytes: an entry, and a header in UTF-8, is known by its position in them, decoded when it is
  // looked up, so that a file of millions of lines, keys or sections takes little memory beyond
  // its own size. A Line is a line kept apart: a header whose text is not its bytes, a line Set
  // wrote, added or rewrote, and a last line cut off within a UTF-16 unit (written back whole,
  // as its U+FFFD). It holds its text, a span of text_ (or, with offset kTextIsBytes, the same
  // span of bytes_ as its bytes), how it ends, and for a line of the file the span of bytes_ it
  // was read from, written back unless it is rewritten. Sixteen bytes, as a file in the code
  // page may have millions of sections: text_ and a file are shorter than 2 GiB (a key's
  // position keeps a bit apart), and a line read from a file shorter than 512 MiB (all far
  // beyond kMaxIniFileSize).
  struct Line {
    static constexpr std::uint32_t kNotRead = static_cast<std::uint32_t>(-1);
    static constexpr std::uint32_t kTextIsBytes = static_cast<std::uint32_t>(-1);
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t byte_offset = kNotRead;
    std::uint32_t byte_size : 29 = 0;
    bool rewritten : 1 = false;                 // its text is written in place of its bytes
    ini::LineEnd end : 2 = ini::LineEnd::None;  // None: written with the file's usual end
  };

  // The keys of a section with entries, and the entries Set added to it. A key's position is
  // its entry's byte offset in bytes_ (the Line of rewritten_ holds it once Set rewrote it), or
  // kWrittenLine plus the index in lines_ of an entry Set added.
  static constexpr std::size_t kWrittenLine = std::size_t{1} << 31;
  struct SectionKeys {
    std::vector<std::size_t> added;
    IniNameIndex index;  // key -> position
  };

  // The lines from the first header of a name up to the next such header (see AddParsedLine). A
  // section of the file holds the bytes from its header up to the next one's. The entries Set
  // adds follow its last entry, at entries_byte_end, before the comments and blank lines after
  // it. A section Set added has its header and those entries alone. Twelve bytes, its header
  // kept apart only where it is not its own bytes and its keys apart, as a file may have
  // millions of sections.
  struct Section {
    static constexpr std::uint32_t kNoKeys = static_cast<std::uint32_t>(-1);
    // Where its header is: its byte offset in bytes_ where its text is its bytes, else
    // kWrittenLine plus the index of its Line in lines_ (section 0 has none).
    std::uint32_t header = 0;
    std::uint32_t entries_byte_end = 0;  // in bytes_: past its last entry's line end
    std::uint32_t keys = kNoKeys;        // its index in keys_, made for the first key
  };

  static IniDocument ParseOwned(std::string bytes);
  // Takes a line read from the file, with its text: a header that opens a section, and a line
  // cut off within a UTF-16 unit, become Lines; an entry of a section read is indexed.
  void AddParsedLine(Line line, std::string_view text, bool cut_off);
  // The line end that lines without one are written with: the one most of the file's lines
  // have, CRLF where none do.
  void ChooseNewLineEnd(const std::array<std::size_t, 4>& line_end_counts);
  // The text of a line end, in UTF-8.
  std::string_view LineEndText(ini::LineEnd end) const;
  // Adds the section of a header line whose name is in section_index_ already; its lines so far
  // end at its header.
  Section& OpenSection(std::size_t header);
  // The keys of a section, made for the first; nothing where it has none.
  SectionKeys& KeysOf(Section& section);
  const SectionKeys* FindKeys(const Section& section) const;
  // The text of the entry, if the section has one of that key.
  std::optional<std::string_view> FindEntry(std::size_t section, std::string_view key,
                                            std::string& storage) const;
  // The file's bytes in `encoding`, its own or, for a file of ASCII so far, the code page;
  // nothing when that cannot carry a line Set wrote, or when the bytes would not be read back
  // in that encoding.
  std::optional<std::string> SerializeIn(TextFileEncoding encoding) const;
  // Visits the file in order as runs of bytes written back as they are, visit_bytes(from, to),
  // and Lines written in their place or added, visit_line(line).
  template <typename VisitBytes, typename VisitLine>
  void ForEachPieceInOrder(VisitBytes visit_bytes, VisitLine visit_line) const;
  // Where the bytes of a section of the file begin and end.
  std::size_t SectionByteBegin(std::size_t section) const;
  std::size_t SectionByteEnd(std::size_t section) const;
  // How much of a line of the file that is not UTF-8 must be decoded to read it, as the end of
  // that part: a line whose first character past blanks is '[' may be a header, and is read
  // whole; an entry of a section read, up to its '=', which keeps it an entry; nothing of any
  // other line, as nothing looks it up. Blanks, '[', ';', '=', CR and LF are code units of
  // their own in every encoding read, never part of another character (in the code page, below
  // every trail byte or, as '[', only where a character starts).
  std::size_t TextNeededEnd(Line line) const;
  // The bytes of a line read from the file, its end included.
  std::size_t ByteSizeWithEnd(Line line) const;
  // Whether the code unit at `position` is the ASCII character c.
  bool UnitIs(std::size_t position, char c) const;
  // The position of the first code unit at or after `position` that is one of the ASCII
  // characters `stops`, or the end of the file.
  std::size_t FindUnit(std::size_t position, std::string_view stops) const;
  // Where the line of the file at `position` ends (its line break, or the end of the file), and
  // where its key does (its first '=', or the line's end).
  std::size_t LineBreakAt(std::size_t position) const;
  std::size_t KeyEndAt(std::size_t position) const;
  // The line of the file at a byte offset: its span and end.
  Line FileLineAt(std::size_t position) const;
  // The text of bytes_[from, to), a span of whole characters: the bytes themselves where they
  // are valid UTF-8 text, else decoded into `storage`.
  std::string_view TextOfBytes(std::size_t from, std::size_t to, std::string& storage) const;
  // The text of the entry at a key's position, as Set left it.
  std::string_view EntryAt(std::size_t position, std::string& storage) const;
  // The Line that Set writes for the entry at a key's position, made for a line of the file.
  Line& RewrittenLine(std::size_t position);
  // Puts an entry after the last entry of the section (the trailing lines stay after it).
  void AddEntry(Section& section, Line line);
  Section& AddSection(Line header);
  std::size_t AddLine(Line line);
  // Appends the pieces to text_ as one line; none may be a view into text_.
  Line AppendLine(std::initializer_list<std::string_view> pieces);
  std::string_view TextOf(Line line) const;
  std::string_view SectionNameAt(std::size_t section, std::string& storage) const;
  std::string_view KeyAt(std::size_t position, std::string& storage) const;
  // Names must be valid UTF-8.
  std::optional<std::size_t> SectionIndexOf(std::string_view name) const;
  std::optional<std::size_t> KeyPositionOf(const Section& section, std::string_view key) const;

  std::string bytes_;  // the file as read
  std::string text_;   // the decoded text of the Lines read, then the lines Set has written
  TextFileEncoding encoding_ = TextFileEncoding::Ascii;
  // Deques: the millions of lines or sections of a large file are neither copied as they grow
  // nor held twice while they do.
  std::deque<Line> lines_;  // headers not kept as their bytes, and the lines Set wrote
  std::map<std::uint32_t, std::uint32_t> rewritten_;  // a file line's offset -> its Line
  std::deque<Section> sections_;  // sections_[0] holds the lines before the first header
  std::deque<SectionKeys> keys_;  // the keys of the sections that have any
  IniNameIndex section_index_;    // section name -> index in sections_ of the first one
  ini::LineEnd new_line_end_ = ini::LineEnd::CrLf;
  // The sections read from the file: those after them are Set's.
  std::size_t file_sections_ = 1;
  std::size_t body_offset_ = 0;  // past the encoding's mark
  std::size_t unit_width_ = 1;   // 2 in UTF-16
  bool last_line_ends_ = true;   // false where the file's last line has no line end
  bool all_valid_utf8_ = false;  // whether the file is valid UTF-8 throughout
  // While parsing: whether the lines read are those before the first header or after a header
  // of a name seen before.
  bool in_unread_section_ = true;
};

}  // namespace formlib
