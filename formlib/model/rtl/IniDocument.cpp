#include "rtl/IniDocument.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "rtl/AtomicFile.h"
#include "rtl/Exception.h"
#include "rtl/FilePaths.h"
#include "rtl/IniGrammar.h"

namespace formlib {

IniDocument::IniDocument() { sections_.emplace_back(); }

IniDocument IniDocument::Load(const std::string& path) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const std::system_error&) {
    throw EIniFileException("Unable to read " + path);
  }
  return bytes ? Parse(*bytes) : IniDocument();
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  DecodedText decoded = DecodeTextFile(bytes);
  document.text_ = std::move(decoded.utf8);
  document.encoding_ = decoded.encoding;
  ini::ForEachLine(document.text_, [&document](std::size_t offset, std::size_t size) {
    document.AddParsedLine(Line{offset, size});
  });
  return document;
}

void IniDocument::AddParsedLine(Line line) {
  const ini::LineKind kind = ini::Classify(TextOf(line));
  if (kind == ini::LineKind::Header) {
    AddSection(line);
  } else if (kind == ini::LineKind::Entry && sections_.back().searchable) {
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
  section.keys.Insert(ini::EntryKey(TextOf(line)), section.lines.size() - 1,
                      [this, &section](std::size_t index) { return KeyAt(section, index); });
}

IniDocument::Section& IniDocument::AddSection(Line header) {
  Section& section = sections_.emplace_back();
  section.lines.push_back(header);
  section.searchable =
      section_index_.Insert(ini::HeaderName(TextOf(header)), sections_.size() - 1,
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
  return ini::HeaderName(TextOf(sections_[section].lines.front()));
}

std::string_view IniDocument::KeyAt(const Section& section, std::size_t line) const {
  return ini::EntryKey(TextOf(section.lines[line]));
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
  std::string value = ini::ReadValue(ini::EntryValue(TextOf(found.lines[*line])));
  return IsValidUtf8(value) ? value : ToValidUtf8(value);
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string section_name = ToValidUtf8(ini::Trim(section));
  const std::string key_name = ToValidUtf8(ini::Trim(key));
  ini::CheckSectionName(section_name);
  ini::CheckKeyName(key_name);
  const std::string valid_value = ToValidUtf8(value);
  const std::string written_value = ini::WriteValue(valid_value);

  const std::optional<std::size_t> section_index = SectionIndexOf(section_name);
  Section& target =
      section_index ? sections_[*section_index] : AddSection(AppendLine("[" + section_name + "]"));
  const std::optional<std::size_t> line_index = KeyIndexOf(target, key_name);
  if (!line_index) {
    AddEntry(target, AppendLine(key_name + "=" + written_value));
    return;
  }
  Line& line = target.lines[*line_index];
  if (ini::ReadValue(ini::EntryValue(TextOf(line))) != valid_value) {
    line = AppendLine(std::string(ini::EntryKey(TextOf(line))) + "=" + written_value);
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
  const std::string bytes = Serialize();
  try {
    ReplaceFileAtomically(path, bytes);
  } catch (const std::system_error&) {
    throw EIniFileException("Unable to write to " + path);
  }
}

}  // namespace formlib
