#include "rtl/IniDocument.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <system_error>
#include <utility>

#include "rtl/AtomicFile.h"
#include "rtl/Exception.h"
#include "rtl/FilePaths.h"
#include "rtl/IniGrammar.h"
#include "rtl/IniValue.h"

namespace formlib {

IniDocument::IniDocument() { sections_.emplace_back(); }

IniDocument IniDocument::EmptyInEncodingOf(const std::string& path) {
  IniDocument document;
  try {
    if (const std::optional<std::string> bytes = ReadFileBytes(path, kMaxIniFileSize)) {
      document.encoding_ = DetectTextFileEncoding(*bytes);
    }
  } catch (const std::system_error& error) {
    // A file too large to read is no text file of the program's: it is replaced as a new one.
    if (error.code() != std::errc::file_too_large) {
      throw EIniFileException("Unable to read " + path);
    }
  }
  if (document.encoding_ == TextFileEncoding::Unknown) {
    document.encoding_ = TextFileEncoding::Ascii;
  }
  return document;
}

EIniFileTooLarge::EIniFileTooLarge(std::string_view action, const std::string& path)
    : EIniFileException(std::string(action) + " " + path + ": it is larger than " +
                        std::to_string(kMaxIniFileSize / (1024 * 1024)) +
                        " MB, which no layout or language file reaches") {}

IniDocument IniDocument::Load(const std::string& path) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytes(path, kMaxIniFileSize);
  } catch (const std::system_error& error) {
    if (error.code() == std::errc::file_too_large) {
      throw EIniFileTooLarge("Unable to read", path);
    }
    throw EIniFileException("Unable to read " + path);
  }
  return bytes ? ParseOwned(std::move(*bytes)) : IniDocument();
}

IniDocument IniDocument::Parse(std::string_view bytes) { return ParseOwned(std::string(bytes)); }

namespace {

// Whether a line decodes to its own bytes whenever they are valid UTF-8.
bool IsUtf8Family(TextFileEncoding encoding) {
  return encoding == TextFileEncoding::Ascii || encoding == TextFileEncoding::Utf8 ||
         encoding == TextFileEncoding::Utf8WithMark || encoding == TextFileEncoding::Unknown;
}

// Whether bytes written in `encoding` read back so: plain ASCII reads the same in any encoding
// without a mark.
bool ReadsBackAs(std::string_view bytes, TextFileEncoding encoding) {
  const TextFileEncoding detected = DetectTextFileEncoding(bytes);
  return detected == encoding ||
         (detected == TextFileEncoding::Ascii && EncodingMark(encoding).empty());
}

// The position of the first of the bytes kStops in text at or after `position`, or the text's
// size: eight bytes at a time, each tested for a zero byte once xored with a stop (the lowest
// zero byte of a word is found exactly; a borrow can only mark bytes above it).
template <char... kStops>
std::size_t FindByte(std::string_view text, std::size_t position) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  if constexpr (std::endian::native == std::endian::little) {
    for (; position + sizeof(std::uint64_t) <= text.size(); position += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + position, sizeof word);
      const auto zero_bytes = [](std::uint64_t value) {
        return (value - kOnes) & ~value & kHighBits;
      };
      const std::uint64_t found =
          (zero_bytes(word ^ (kOnes * static_cast<unsigned char>(kStops))) | ...);
      if (found != 0) {
        return position + static_cast<std::size_t>(std::countr_zero(found)) / 8;
      }
    }
  }
  for (; position < text.size(); ++position) {
    if (((text[position] == kStops) || ...)) {
      return position;
    }
  }
  return text.size();
}

}  // namespace

IniDocument IniDocument::ParseOwned(std::string bytes) {
  IniDocument document;
  document.encoding_ = DetectTextFileEncoding(bytes);
  document.bytes_ = std::move(bytes);
  const std::string_view all = document.bytes_;
  const std::size_t body = EncodingMark(document.encoding_).size();
  const ini::CodeUnit unit =
      document.encoding_ == TextFileEncoding::Utf16LE   ? ini::CodeUnit::Utf16LE
      : document.encoding_ == TextFileEncoding::Utf16BE ? ini::CodeUnit::Utf16BE
                                                        : ini::CodeUnit::Byte;
  document.body_offset_ = body;
  document.unit_width_ = unit == ini::CodeUnit::Byte ? 1 : 2;
  document.sections_.front().entries_byte_end = static_cast<std::uint32_t>(body);
  const bool utf8_family = IsUtf8Family(document.encoding_);
  // A file taken for UTF-8 or ASCII is valid UTF-8 throughout, so each of its lines is.
  const bool all_valid =
      document.encoding_ == TextFileEncoding::Utf8 || document.encoding_ == TextFileEncoding::Ascii;
  document.all_valid_utf8_ = all_valid;
  std::array<std::size_t, 4> line_end_counts{};
  std::string decoded;  // the text of the line read, where it is not its bytes
  ini::ForEachLine(
      all.substr(body),
      [&document, &line_end_counts, &decoded, all, body, utf8_family, all_valid](
          std::size_t offset, std::size_t size, ini::LineEnd end) {
        ++line_end_counts[static_cast<std::size_t>(end)];
        document.last_line_ends_ = end != ini::LineEnd::None;
        const std::string_view line_bytes = all.substr(body + offset, size);
        Line line;
        line.byte_offset = static_cast<std::uint32_t>(body + offset);
        line.byte_size = static_cast<std::uint32_t>(size);
        line.end = end;
        if (utf8_family && (all_valid || IsValidUtf8(line_bytes))) {
          line.offset = Line::kTextIsBytes;
          document.AddParsedLine(line, line_bytes, false);
          return;
        }
        const bool cut_off = size % document.unit_width_ != 0;
        const std::size_t text_end =
            cut_off ? line.byte_offset + line.byte_size : document.TextNeededEnd(line);
        if (text_end == line.byte_offset) {
          return;  // nothing of it is looked up
        }
        decoded = DecodeLine(all.substr(line.byte_offset, text_end - line.byte_offset),
                             document.encoding_);
        document.AddParsedLine(line, decoded, cut_off);
      },
      unit);
  document.ChooseNewLineEnd(line_end_counts);
  document.file_sections_ = document.sections_.size();
  return document;
}

void IniDocument::ChooseNewLineEnd(const std::array<std::size_t, 4>& line_end_counts) {
  const auto count = [&line_end_counts](ini::LineEnd end) {
    return line_end_counts[static_cast<std::size_t>(end)];
  };
  for (const ini::LineEnd end : {ini::LineEnd::Lf, ini::LineEnd::Cr}) {
    if (count(end) > count(new_line_end_)) {
      new_line_end_ = end;
    }
  }
}

std::string_view IniDocument::LineEndText(ini::LineEnd end) const {
  switch (end == ini::LineEnd::None ? new_line_end_ : end) {
    case ini::LineEnd::Lf:
      return "\n";
    case ini::LineEnd::Cr:
      return "\r";
    case ini::LineEnd::CrLf:
    case ini::LineEnd::None:
      break;
  }
  return "\r\n";
}

void IniDocument::AddParsedLine(Line line, std::string_view text, bool cut_off) {
  const ini::LineKind kind = ini::Classify(text);
  if (kind == ini::LineKind::Other && !cut_off) {
    return;  // a comment or a blank line, the most of a file of millions of lines
  }
  std::string name_storage;
  // A header of a name not seen before opens a section. A later header of a name seen, and the
  // lines after it up to the next header, as the lines before the first header, are never looked
  // up (the first section of a name is the one read and written): they are only written back.
  const bool opens_section = kind == ini::LineKind::Header &&
                             section_index_.Insert(ini::HeaderName(text), sections_.size(),
                                                   [this, &name_storage](std::size_t index) {
                                                     return SectionNameAt(index, name_storage);
                                                   });
  if (kind == ini::LineKind::Header) {
    in_unread_section_ = !opens_section;
  }
  const auto byte_end = static_cast<std::uint32_t>(line.byte_offset + ByteSizeWithEnd(line));
  if (kind == ini::LineKind::Entry && !in_unread_section_) {
    // Entries Set adds go after this one, a duplicate's too; only the first of a key is found.
    Section& section = sections_.back();
    section.entries_byte_end = byte_end;
    KeysOf(section).index.Insert(
        ini::EntryKey(text), line.byte_offset,
        [this, &name_storage](std::size_t at) { return KeyAt(at, name_storage); });
  }
  if (opens_section && line.offset == Line::kTextIsBytes && !cut_off) {
    // A header read as its bytes is found by its place in them.
    OpenSection(line.byte_offset).entries_byte_end = byte_end;
    return;
  }
  if (!opens_section && !cut_off) {
    return;
  }
  if (line.offset != Line::kTextIsBytes) {
    line.offset = static_cast<std::uint32_t>(text_.size());
    line.size = static_cast<std::uint32_t>(text.size());
    text_ += text;
  }
  line.rewritten = cut_off;
  const std::size_t index = AddLine(line);
  if (cut_off) {
    rewritten_.emplace(line.byte_offset, static_cast<std::uint32_t>(index));
  }
  if (opens_section) {
    OpenSection(kWrittenLine + index).entries_byte_end = byte_end;
  }
}

std::size_t IniDocument::TextNeededEnd(Line line) const {
  const std::size_t end = line.byte_offset + line.byte_size;
  std::size_t first = line.byte_offset;
  const auto is_blank = [this](std::size_t position) {
    return std::ranges::any_of(std::string_view(" \t\v\f\x1A"),
                               [this, position](char blank) { return UnitIs(position, blank); });
  };
  while (first < end && is_blank(first)) {
    first += unit_width_;
  }
  if (first >= end || UnitIs(first, ';')) {
    return line.byte_offset;
  }
  if (UnitIs(first, '[')) {
    return end;
  }
  if (in_unread_section_) {
    return line.byte_offset;
  }
  const std::size_t equals = KeyEndAt(first);
  return equals < end ? equals + unit_width_ : end;
}

std::size_t IniDocument::ByteSizeWithEnd(Line line) const {
  const std::size_t end_units = line.end == ini::LineEnd::CrLf   ? 2
                                : line.end == ini::LineEnd::None ? 0
                                                                 : 1;
  return line.byte_size + end_units * unit_width_;
}

std::size_t IniDocument::AddLine(Line line) {
  lines_.push_back(line);
  return lines_.size() - 1;
}

void IniDocument::AddEntry(Section& section, Line line) {
  const std::size_t index = AddLine(line);
  SectionKeys& keys = KeysOf(section);
  keys.added.push_back(index);
  std::string storage;
  keys.index.Insert(ini::EntryKey(TextOf(line)), kWrittenLine + index,
                    [this, &storage](std::size_t at) { return KeyAt(at, storage); });
}

IniDocument::SectionKeys& IniDocument::KeysOf(Section& section) {
  if (section.keys == Section::kNoKeys) {
    section.keys = static_cast<std::uint32_t>(keys_.size());
    keys_.emplace_back();
  }
  return keys_[section.keys];
}

const IniDocument::SectionKeys* IniDocument::FindKeys(const Section& section) const {
  return section.keys == Section::kNoKeys ? nullptr : &keys_[section.keys];
}

IniDocument::Section& IniDocument::OpenSection(std::size_t header) {
  Section& section = sections_.emplace_back();
  section.header = static_cast<std::uint32_t>(header);
  return section;
}

IniDocument::Section& IniDocument::AddSection(Line header) {
  std::string storage;
  section_index_.Insert(
      ini::HeaderName(TextOf(header)), sections_.size(),
      [this, &storage](std::size_t index) { return SectionNameAt(index, storage); });
  return OpenSection(kWrittenLine + AddLine(header));
}

IniDocument::Line IniDocument::AppendLine(std::initializer_list<std::string_view> pieces) {
  Line line{static_cast<std::uint32_t>(text_.size()), 0};
  for (const std::string_view piece : pieces) {
    text_ += piece;
  }
  line.size = static_cast<std::uint32_t>(text_.size() - line.offset);
  return line;
}

// Spans of lines lie within their text by construction: no bounds check is needed.
std::string_view IniDocument::TextOf(Line line) const {
  if (line.offset == Line::kTextIsBytes) {
    return std::string_view(bytes_.data() + line.byte_offset, line.byte_size);
  }
  return std::string_view(text_.data() + line.offset, line.size);
}

// A header read as its bytes is read up to its first ']', which is never part of another
// character in UTF-8: no further, as the rest of its line may be long.
std::string_view IniDocument::SectionNameAt(std::size_t section, std::string& storage) const {
  const std::size_t header = sections_[section].header;
  if (header >= kWrittenLine) {
    return ini::HeaderName(TextOf(lines_[header - kWrittenLine]));
  }
  const auto bracket =
      std::find(bytes_.begin() + static_cast<std::ptrdiff_t>(header), bytes_.end(), ']');
  return ini::HeaderName(
      TextOfBytes(header, static_cast<std::size_t>(bracket - bytes_.begin()) + 1, storage));
}

bool IniDocument::UnitIs(std::size_t position, char c) const {
  const std::size_t low = encoding_ == TextFileEncoding::Utf16BE ? 1 : 0;
  return position + unit_width_ <= bytes_.size() && bytes_[position + low] == c &&
         (unit_width_ == 1 || bytes_[position + 1 - low] == '\0');
}

std::size_t IniDocument::FindUnit(std::size_t position, std::string_view stops) const {
  for (; position + unit_width_ <= bytes_.size(); position += unit_width_) {
    for (const char stop : stops) {
      if (UnitIs(position, stop)) {
        return position;
      }
    }
  }
  return bytes_.size();
}

// A search runs no further than the line: a memchr for one of CR and LF could run to the end
// of a file that has none of it, once per line looked at.
std::size_t IniDocument::LineBreakAt(std::size_t position) const {
  if (unit_width_ != 1) {
    return FindUnit(position, "\r\n");
  }
  return FindByte<'\r', '\n'>(bytes_, position);
}

std::size_t IniDocument::KeyEndAt(std::size_t position) const {
  if (unit_width_ != 1) {
    return FindUnit(position, "=\r\n");
  }
  return FindByte<'=', '\r', '\n'>(bytes_, position);
}

IniDocument::Line IniDocument::FileLineAt(std::size_t position) const {
  const std::size_t line_break = LineBreakAt(position);
  Line line;
  line.byte_offset = static_cast<std::uint32_t>(position);
  line.byte_size = static_cast<std::uint32_t>(line_break - position);
  if (line_break < bytes_.size()) {
    line.end = UnitIs(line_break, '\n')                 ? ini::LineEnd::Lf
               : UnitIs(line_break + unit_width_, '\n') ? ini::LineEnd::CrLf
                                                        : ini::LineEnd::Cr;
  }
  return line;
}

std::string_view IniDocument::TextOfBytes(std::size_t from, std::size_t to,
                                          std::string& storage) const {
  const std::string_view bytes = std::string_view(bytes_).substr(from, to - from);
  if (IsUtf8Family(encoding_) && (all_valid_utf8_ || IsValidUtf8(bytes))) {
    return bytes;
  }
  storage = DecodeLine(bytes, encoding_);
  return storage;
}

// A key of the file is read up to its '=' or line end: neither is ever part of another
// character, in UTF-16 as a unit of its own, and in the code page below every trail byte.
std::string_view IniDocument::KeyAt(std::size_t position, std::string& storage) const {
  if (position >= kWrittenLine) {
    return ini::EntryKey(TextOf(lines_[position - kWrittenLine]));
  }
  return ini::EntryKey(TextOfBytes(position, KeyEndAt(position), storage));
}

std::string_view IniDocument::EntryAt(std::size_t position, std::string& storage) const {
  if (position >= kWrittenLine) {
    return TextOf(lines_[position - kWrittenLine]);
  }
  if (const auto rewritten = rewritten_.find(static_cast<std::uint32_t>(position));
      rewritten != rewritten_.end()) {
    return TextOf(lines_[rewritten->second]);
  }
  return TextOfBytes(position, LineBreakAt(position), storage);
}

IniDocument::Line& IniDocument::RewrittenLine(std::size_t position) {
  if (position >= kWrittenLine) {
    return lines_[position - kWrittenLine];
  }
  const auto [rewritten, added] = rewritten_.emplace(static_cast<std::uint32_t>(position), 0);
  if (added) {
    rewritten->second = static_cast<std::uint32_t>(AddLine(FileLineAt(position)));
  }
  return lines_[rewritten->second];
}

std::optional<std::size_t> IniDocument::SectionIndexOf(std::string_view name) const {
  std::string storage;
  return section_index_.Find(
      name, [this, &storage](std::size_t index) { return SectionNameAt(index, storage); });
}

std::optional<std::size_t> IniDocument::KeyPositionOf(const Section& section,
                                                      std::string_view key) const {
  const SectionKeys* const keys = FindKeys(section);
  if (!keys) {
    return std::nullopt;
  }
  std::string storage;
  return keys->index.Find(
      key, [this, &storage](std::size_t position) { return KeyAt(position, storage); });
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
  std::string storage;
  return SectionIndexOf(AsValidUtf8(section, storage));
}

std::optional<std::string_view> IniDocument::FindEntry(std::size_t section, std::string_view key,
                                                       std::string& storage) const {
  std::string key_storage;
  const std::optional<std::size_t> position =
      KeyPositionOf(sections_[section], AsValidUtf8(key, key_storage));
  if (!position) {
    return std::nullopt;
  }
  return EntryAt(*position, storage);
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  std::string value;
  if (!FindInto(section, key, value)) {
    return std::nullopt;
  }
  return value;
}

bool IniDocument::FindInto(std::string_view section, std::string_view key,
                           std::string& value) const {
  const std::optional<std::size_t> found = FindSection(section);
  return found && FindInSection(*found, key, value);
}

bool IniDocument::FindInSection(std::size_t section, std::string_view key,
                                std::string& value) const {
  std::string storage;
  const std::optional<std::string_view> entry = FindEntry(section, key, storage);
  const std::optional<std::string_view> raw = entry ? ini::EntryValue(*entry) : std::nullopt;
  if (!raw) {
    return false;
  }
  ini::ReadValueInto(*raw, value);
  return true;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string section_storage;
  std::string key_storage;
  std::string value_storage;
  const std::string_view section_name = AsValidUtf8(ini::Trim(section), section_storage);
  const std::string_view key_name = AsValidUtf8(ini::Trim(key), key_storage);
  ini::CheckSectionName(section_name);
  ini::CheckKeyName(key_name);
  const std::string_view valid_value = AsValidUtf8(value, value_storage);
  std::string written_storage;
  const std::string_view written_value =
      ini::StandsBare(valid_value) ? valid_value : (written_storage = ini::WriteValue(valid_value));

  const std::optional<std::size_t> section_index = SectionIndexOf(section_name);
  Section& target =
      section_index ? sections_[*section_index] : AddSection(AppendLine({"[", section_name, "]"}));
  const std::optional<std::size_t> position = KeyPositionOf(target, key_name);
  if (!position) {
    AddEntry(target, AppendLine({key_name, "=", written_value}));
    return;
  }
  std::string entry_storage;
  const std::string_view entry = EntryAt(*position, entry_storage);
  const std::optional<std::string_view> raw = ini::EntryValue(entry);
  if (!raw || !ini::ReadsAs(*raw, valid_value)) {
    // The key keeps its spelling and the line its place and end; the key is copied first, as
    // appending may move text_.
    const std::string spelling(ini::EntryKey(entry));
    const Line written = AppendLine({spelling, "=", written_value});
    Line& line = RewrittenLine(*position);
    line.offset = written.offset;
    line.size = written.size;
    line.rewritten = true;
  }
}

std::size_t IniDocument::SectionByteBegin(std::size_t section) const {
  if (section == 0) {
    return body_offset_;
  }
  const std::size_t header = sections_[section].header;
  return header >= kWrittenLine ? lines_[header - kWrittenLine].byte_offset : header;
}

std::size_t IniDocument::SectionByteEnd(std::size_t section) const {
  return section + 1 < file_sections_ ? SectionByteBegin(section + 1) : bytes_.size();
}

template <typename VisitBytes, typename VisitLine>
void IniDocument::ForEachPieceInOrder(VisitBytes visit_bytes, VisitLine visit_line) const {
  // The file's bytes from `from` to `to`, with the lines Set rewrote in their places.
  const auto visit_file = [this, &visit_bytes, &visit_line](std::size_t from, std::size_t to) {
    for (auto rewritten = rewritten_.lower_bound(static_cast<std::uint32_t>(from));
         rewritten != rewritten_.end() && rewritten->first < to; ++rewritten) {
      const Line line = lines_[rewritten->second];
      visit_bytes(from, line.byte_offset);
      visit_line(line);
      from = line.byte_offset + ByteSizeWithEnd(line);
    }
    visit_bytes(from, to);
  };
  for (std::size_t index = 0; index < sections_.size(); ++index) {
    const Section& section = sections_[index];
    if (index < file_sections_) {
      visit_file(SectionByteBegin(index), section.entries_byte_end);
    } else {
      visit_line(lines_[section.header - kWrittenLine]);
    }
    if (const SectionKeys* const keys = FindKeys(section)) {
      for (const std::size_t added : keys->added) {
        visit_line(lines_[added]);
      }
    }
    if (index < file_sections_) {
      visit_file(section.entries_byte_end, SectionByteEnd(index));
    }
  }
}

std::optional<std::string> IniDocument::SerializeIn(TextFileEncoding encoding) const {
  std::string bytes(EncodingMark(encoding));
  bytes.reserve(bytes_.size() + bytes_.size() / 8);
  const auto encoded_end = [this, encoding](ini::LineEnd end) {
    return *EncodeLine(LineEndText(end), encoding);
  };
  const std::array<std::string, 4> line_ends = {
      encoded_end(ini::LineEnd::None), encoded_end(ini::LineEnd::CrLf),
      encoded_end(ini::LineEnd::Lf), encoded_end(ini::LineEnd::Cr)};
  bool carried = true;
  const bool utf8_family = IsUtf8Family(encoding);
  const auto append_bytes = [this, &bytes, &line_ends](std::size_t from, std::size_t to) {
    // The file's own bytes, in this encoding, or ASCII, which the code page writes the same.
    if (from < to) {
      bytes.append(bytes_, from, to - from);
      if (to == bytes_.size() && !last_line_ends_) {
        bytes += line_ends[static_cast<std::size_t>(ini::LineEnd::None)];
      }
    }
  };
  const auto append_line = [this, &bytes, &line_ends, &carried, utf8_family, encoding](Line line) {
    if (line.byte_offset != Line::kNotRead && !line.rewritten) {
      bytes.append(bytes_, line.byte_offset, line.byte_size);
    } else if (utf8_family && IsValidUtf8(TextOf(line))) {
      bytes += TextOf(line);  // what EncodeLine gives, without a copy of its own
    } else if (std::optional<std::string> encoded = EncodeLine(TextOf(line), encoding)) {
      bytes += *encoded;
    } else {
      carried = false;
    }
    bytes += line_ends[static_cast<std::size_t>(line.end)];
  };
  ForEachPieceInOrder(append_bytes, append_line);
  // Lines written into a file of a few stray bytes may tip the balance of its detection.
  if (!carried || !ReadsBackAs(bytes, encoding)) {
    return std::nullopt;
  }
  return bytes;
}

std::string IniDocument::Serialize() const {
  // A file of ASCII so far is written as the Windows version writes a new one.
  const TextFileEncoding own =
      encoding_ == TextFileEncoding::Ascii ? TextFileEncoding::ShiftJis : encoding_;
  if (std::optional<std::string> bytes = SerializeIn(own)) {
    return std::move(*bytes);
  }
  std::string text;
  text.reserve(bytes_.size() + text_.size());
  const auto append_bytes = [this, &text](std::size_t from, std::size_t to) {
    if (from < to) {
      // Whole lines with their ends, which decode as each line does.
      text += DecodeLine(std::string_view(bytes_).substr(from, to - from), encoding_);
      if (to == bytes_.size() && !last_line_ends_) {
        text += LineEndText(ini::LineEnd::None);
      }
    }
  };
  const auto append_line = [this, &text](Line line) {
    text += TextOf(line);
    text += LineEndText(line.end);
  };
  ForEachPieceInOrder(append_bytes, append_line);
  return EncodeTextFile(text, TextFileEncoding::Utf16LE).bytes;
}

void IniDocument::SaveAtomically(const std::string& path) const {
  const std::string bytes = Serialize();
  // A file written larger than Load reads could never be loaded or saved again.
  if (bytes.size() > kMaxIniFileSize) {
    throw EIniFileTooLarge("Unable to write to", path);
  }
  try {
    ReplaceFileAtomically(path, bytes);
  } catch (const std::system_error&) {
    throw EIniFileException("Unable to write to " + path);
  }
}

}  // namespace formlib
