#include "rtl/IniDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "rtl/Exception.h"
#include "rtl/FilePaths.h"

namespace formlib {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match without regard to ASCII case and to the blanks around them.
bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// FNV-1a of the name as SameName sees it.
std::uint64_t NameHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : Trim(name)) {
    hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211ULL;
  }
  return hash;
}

// The start of a hash's probe sequence in a table of 2^n slots: the top bits of a Fibonacci
// multiplication, which spreads the many similar names of one file ("Key1", "Key2") apart.
std::size_t FirstSlot(std::uint64_t hash, std::size_t slot_count) {
  const int shift = 64 - std::countr_zero(slot_count);
  return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> shift);
}

enum class LineKind { Header, Entry, Other };

LineKind Classify(std::string_view line) {
  const std::string_view content = Trim(line);
  if (content.starts_with('[')) {
    return LineKind::Header;
  }
  if (content.starts_with(';') || content.find('=') == std::string_view::npos) {
    return LineKind::Other;
  }
  return LineKind::Entry;
}

// A header's name runs from the '[' to the first ']', or to the end of a line without one.
std::string_view HeaderName(std::string_view header) {
  const std::string_view content = Trim(header).substr(1);
  return Trim(content.substr(0, content.find(']')));
}

std::string_view EntryKey(std::string_view entry) { return Trim(entry.substr(0, entry.find('='))); }

std::string_view EntryValue(std::string_view entry) { return entry.substr(entry.find('=') + 1); }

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

bool HasMatchingQuotes(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
         value.back() == value.front();
}

// One pass over the text; string_view::find_first_of would call memchr once per character.
bool HasLineBreak(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

bool NeedsQuotes(std::string_view value) {
  if (value.empty()) {
    return false;
  }
  return IsBlank(value.front()) || IsBlank(value.back()) || HasMatchingQuotes(value) ||
         HasLineBreak(value);
}

std::string QuoteValue(std::string_view value) {
  std::string quoted = "\"";
  for (char c : value) {
    switch (c) {
      case '\\':
        quoted += "\\\\";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

std::string WriteValue(std::string_view value) {
  return NeedsQuotes(value) ? QuoteValue(value) : std::string(value);
}

// Undoes QuoteValue's escapes; any other backslash is kept as it stands.
std::string Unescape(std::string_view quoted) {
  std::string value;
  value.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const char next = i + 1 < quoted.size() ? quoted[i + 1] : '\0';
    if (quoted[i] == '\\' && (next == '\\' || next == 'r' || next == 'n')) {
      value += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
      ++i;
    } else {
      value += quoted[i];
    }
  }
  return value;
}

std::string ReadValue(std::string_view raw) {
  const std::string_view value = Trim(raw);
  if (!HasMatchingQuotes(value)) {
    return std::string(value);
  }
  const std::string_view inner = value.substr(1, value.size() - 2);
  return value.front() == '"' ? Unescape(inner) : std::string(inner);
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

[[noreturn]] void ThrowUnableToRead(const std::string& path) {
  throw EIniFileException("Unable to read " + path);
}

[[noreturn]] void ThrowUnableToWrite(const std::string& path) {
  throw EIniFileException("Unable to write to " + path);
}

// An open file descriptor, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return descriptor_; }

  // Closes now, reporting whether the close succeeded (a write error can surface here).
  bool Close() {
    const int descriptor = std::exchange(descriptor_, -1);
    return ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

// The whole file, or nullopt when there is no file at path.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return std::nullopt;
    }
    ThrowUnableToRead(path);
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) {
    ThrowUnableToRead(path);
  }
  // One byte more than the file's size, so that a regular file is read to its end in one call.
  std::string bytes(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t count = ::read(file.Get(), bytes.data() + size, bytes.size() - size);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      ThrowUnableToRead(path);
    }
    if (count == 0) {
      break;
    }
    size += static_cast<std::size_t>(count);
  }
  bytes.resize(size);
  return bytes;
}

// The permission bits a newly created file would get: 0666 less the process's umask.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "Umask:") {
      std::string umask;
      status >> umask;
      return 0666 & ~static_cast<mode_t>(std::strtoul(umask.c_str(), nullptr, 8));
    }
  }
  return 0644;
}

// The permission bits the file at path has now, or those of a new file.
mode_t ModeToKeep(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    return status.st_mode & 07777;
  }
  return NewFileMode();
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// The file a save replaces: the file a symbolic link points to rather than the link, so that a
// linked INI file is updated where it lives.
std::string FileToReplace(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path : resolved.string();
}

// A file made beside a target to replace it; removed again unless it has replaced the target.
// Failures are reported under the path the caller gave.
class ReplacementFile {
 public:
  ReplacementFile(const std::string& target, const std::string& reported_path)
      : target_(target),
        reported_path_(reported_path),
        path_(ExtractFilePath(target) + ".inifile-XXXXXX"),
        file_(::mkstemp(path_.data())) {
    if (file_.Get() < 0) {
      ThrowUnableToWrite(reported_path_);
    }
  }
  ~ReplacementFile() {
    if (!renamed_) {
      ::unlink(path_.c_str());
    }
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Writes the bytes to disk with the given permission bits, then renames over the target.
  void ReplaceTarget(std::string_view bytes, mode_t mode) {
    if (!WriteAll(file_.Get(), bytes) || ::fchmod(file_.Get(), mode) != 0 ||
        ::fsync(file_.Get()) != 0 || !file_.Close() ||
        ::rename(path_.c_str(), target_.c_str()) != 0) {
      ThrowUnableToWrite(reported_path_);
    }
    renamed_ = true;
  }

 private:
  std::string target_;
  std::string reported_path_;
  std::string path_;
  FileDescriptor file_;
  bool renamed_ = false;
};

}  // namespace

template <typename NameAt>
std::size_t IniDocument::NameIndex::SlotOf(std::string_view name, std::uint64_t hash,
                                           NameAt name_at) const {
  for (std::size_t slot = FirstSlot(hash, slots_.size());;
       slot = (slot + 1) & (slots_.size() - 1)) {
    const Slot& candidate = slots_[slot];
    if (candidate.position == kEmpty ||
        (candidate.hash == hash && SameName(name_at(candidate.position), name))) {
      return slot;
    }
  }
}

template <typename NameAt>
std::optional<std::size_t> IniDocument::NameIndex::Find(std::string_view name,
                                                        NameAt name_at) const {
  if (slots_.empty()) {
    return std::nullopt;
  }
  const std::size_t position = slots_[SlotOf(name, NameHash(name), name_at)].position;
  if (position == kEmpty) {
    return std::nullopt;
  }
  return position;
}

template <typename NameAt>
bool IniDocument::NameIndex::Insert(std::string_view name, std::size_t position, NameAt name_at) {
  if ((count_ + 1) * 2 > slots_.size()) {
    Grow();
  }
  const std::uint64_t hash = NameHash(name);
  Slot& slot = slots_[SlotOf(name, hash, name_at)];
  if (slot.position != kEmpty) {
    return false;
  }
  slot = Slot{hash, position};
  ++count_;
  return true;
}

void IniDocument::NameIndex::Grow() {
  const std::vector<Slot> old_slots =
      std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, slots_.size() * 2)));
  for (const Slot& slot : old_slots) {
    if (slot.position == kEmpty) {
      continue;
    }
    std::size_t index = FirstSlot(slot.hash, slots_.size());
    while (slots_[index].position != kEmpty) {
      index = (index + 1) & (slots_.size() - 1);
    }
    slots_[index] = slot;
  }
}

IniDocument::IniDocument() { sections_.emplace_back(); }

IniDocument IniDocument::Load(const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  return bytes ? Parse(*bytes) : IniDocument();
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  DecodedText decoded = DecodeTextFile(bytes);
  document.text_ = std::move(decoded.utf8);
  document.encoding_ = decoded.encoding;
  ForEachLine(document.text_, [&document](std::size_t offset, std::size_t size) {
    document.AddParsedLine(Line{offset, size});
  });
  return document;
}

void IniDocument::AddParsedLine(Line line) {
  const LineKind kind = Classify(TextOf(line));
  if (kind == LineKind::Header) {
    AddSection(line);
  } else if (kind == LineKind::Entry && sections_.back().searchable) {
    Section& section = sections_.back();
    section.lines.insert(section.lines.end(), section.trailing.begin(), section.trailing.end());
    section.trailing.clear();
    AddEntry(section, line);
  } else {
    sections_.back().trailing.push_back(line);
  }
}

void IniDocument::AddEntry(Section& section, Line line) {
  section.lines.push_back(line);
  section.keys.Insert(EntryKey(TextOf(line)), section.lines.size() - 1,
                      [this, &section](std::size_t index) { return KeyAt(section, index); });
}

IniDocument::Section& IniDocument::AddSection(Line header) {
  Section& section = sections_.emplace_back();
  section.lines.push_back(header);
  section.searchable =
      section_index_.Insert(HeaderName(TextOf(header)), sections_.size() - 1,
                            [this](std::size_t index) { return SectionNameAt(index); });
  return section;
}

IniDocument::Line IniDocument::AppendLine(const std::string& text) {
  const Line line{text_.size(), text.size()};
  text_ += text;
  return line;
}

std::string_view IniDocument::TextOf(Line line) const {
  return std::string_view(text_).substr(line.offset, line.size);
}

std::string_view IniDocument::SectionNameAt(std::size_t section) const {
  return HeaderName(TextOf(sections_[section].lines.front()));
}

std::string_view IniDocument::KeyAt(const Section& section, std::size_t line) const {
  return EntryKey(TextOf(section.lines[line]));
}

std::optional<std::size_t> IniDocument::SectionIndexOf(std::string_view name) const {
  return section_index_.Find(name, [this](std::size_t index) { return SectionNameAt(index); });
}

std::optional<std::size_t> IniDocument::KeyIndexOf(const Section& section,
                                                   std::string_view key) const {
  return section.keys.Find(key,
                           [this, &section](std::size_t index) { return KeyAt(section, index); });
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  const std::optional<std::size_t> section_index = SectionIndexOf(ToValidUtf8(section));
  if (!section_index) {
    return std::nullopt;
  }
  const Section& found = sections_[*section_index];
  const std::optional<std::size_t> line = KeyIndexOf(found, ToValidUtf8(key));
  if (!line) {
    return std::nullopt;
  }
  // A file kept byte for byte may hold bytes that are no text: the value read is always text.
  std::string value = ReadValue(EntryValue(TextOf(found.lines[*line])));
  return IsValidUtf8(value) ? value : ToValidUtf8(value);
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string section_name = ToValidUtf8(Trim(section));
  const std::string key_name = ToValidUtf8(Trim(key));
  CheckSectionName(section_name);
  CheckKeyName(key_name);
  const std::string valid_value = ToValidUtf8(value);
  const std::string written_value = WriteValue(valid_value);

  const std::optional<std::size_t> section_index = SectionIndexOf(section_name);
  Section& target =
      section_index ? sections_[*section_index] : AddSection(AppendLine("[" + section_name + "]"));
  const std::optional<std::size_t> line_index = KeyIndexOf(target, key_name);
  if (!line_index) {
    AddEntry(target, AppendLine(key_name + "=" + written_value));
    return;
  }
  Line& line = target.lines[*line_index];
  if (ReadValue(EntryValue(TextOf(line))) != valid_value) {
    line = AppendLine(std::string(EntryKey(TextOf(line))) + "=" + written_value);
  }
}

std::string IniDocument::Serialize() const {
  std::string text;
  text.reserve(text_.size() + text_.size() / 8);
  const auto append = [this, &text](Line line) {
    text += TextOf(line);
    text += "\r\n";
  };
  for (const Section& section : sections_) {
    std::for_each(section.lines.begin(), section.lines.end(), append);
    std::for_each(section.trailing.begin(), section.trailing.end(), append);
  }
  return EncodeTextFile(text, encoding_).bytes;
}

void IniDocument::SaveAtomically(const std::string& path) const {
  if (path.empty()) {
    ThrowUnableToWrite(path);
  }
  const std::string bytes = Serialize();
  const std::string target = FileToReplace(path);
  ReplacementFile(target, path).ReplaceTarget(bytes, ModeToKeep(target));
}

}  // namespace formlib
