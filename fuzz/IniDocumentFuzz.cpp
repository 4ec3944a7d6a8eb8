// Parses any bytes as an INI file, sets one entry and checks that what is written reads back,
// that a document nobody changed writes back every line's bytes, that setting the value an
// entry already has changes no byte, and that a Set changes only the lines it writes: every
// other line keeps its bytes.
//
// Input: "section\0key\0value\0" followed by the file's bytes; without three NULs the whole input
// is the file and fixed names are used.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/IniDocument.h"
#include "rtl/IniGrammar.h"
#include "rtl/TextEncoding.h"

namespace {

using formlib::IniDocument;

struct FuzzInput {
  std::string_view section = "Fuzz";
  std::string_view key = "Key";
  std::string_view value = " a \"value\"\r\n";
  std::string_view file;
};

FuzzInput SplitInput(std::string_view bytes) {
  FuzzInput input;
  input.file = bytes;
  std::string_view fields[3];
  for (std::string_view& field : fields) {
    const std::size_t end = bytes.find('\0');
    if (end == std::string_view::npos) return input;
    field = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
  }
  return {fields[0], fields[1], fields[2], bytes};
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

// What is written reads back as the same document, and writing it again changes nothing.
void RequireStableRoundTrip(const IniDocument& document, const FuzzInput& input) {
  const std::string bytes = document.Serialize();
  const IniDocument reread = IniDocument::Parse(bytes);
  Require(reread.Serialize() == bytes, "serialize(parse(serialize)) == serialize");
  Require(reread.Find(input.section, input.key) == document.Find(input.section, input.key),
          "the entry reads the same after a round trip");
}

// The encoding of file and its lines' bytes, without line ends. UTF-16 is left out (nullopt):
// its lines end in two-byte units.
struct FileLines {
  formlib::TextFileEncoding encoding;
  std::vector<std::string_view> lines;
};

std::optional<FileLines> LinesOf(std::string_view file) {
  const formlib::TextFileEncoding encoding = formlib::DetectTextFileEncoding(file);
  if (encoding == formlib::TextFileEncoding::Utf16LE ||
      encoding == formlib::TextFileEncoding::Utf16BE) {
    return std::nullopt;
  }
  const std::string_view body = file.substr(formlib::EncodingMark(encoding).size());
  FileLines result{encoding, {}};
  formlib::ini::ForEachLine(body, [&](std::size_t offset, std::size_t size, formlib::ini::LineEnd) {
    result.lines.push_back(body.substr(offset, size));
  });
  return result;
}

// A document read from file and not changed is written as file's bytes, line ends included;
// only a last line without an end gets one.
void RequireLinesKept(std::string_view file, const IniDocument& document) {
  if (!LinesOf(file)) return;
  const std::string written = document.Serialize();
  const bool kept = written.starts_with(file);
  const std::string_view added = std::string_view(written).substr(kept ? file.size() : 0);
  const bool file_ends_a_line = file.ends_with('\r') || file.ends_with('\n');
  const std::string_view body =
      file.substr(formlib::EncodingMark(formlib::DetectTextFileEncoding(file)).size());
  Require(kept && (added.empty() || (!body.empty() && !file_ends_a_line &&
                                     (added == "\r\n" || added == "\n" || added == "\r"))),
          "an unchanged document keeps every line's bytes and its end");
}

// One Set changes one line or adds one entry (and its section header) in one place: every other
// line of the file before it keeps its bytes, in order. Only a file whose encoding cannot carry
// the new line is written whole in another encoding (UTF-16LE, left to the round trip); a file
// of ASCII so far keeps its bytes in the code page, and a file may become plain ASCII.
void RequireOnlyTheSetLinesChanged(std::string_view before, std::string_view after) {
  const std::optional<FileLines> old_lines = LinesOf(before);
  const std::optional<FileLines> new_lines = LinesOf(after);
  if (!old_lines || !new_lines) return;
  Require(new_lines->encoding == old_lines->encoding ||
              new_lines->encoding == formlib::TextFileEncoding::Ascii ||
              old_lines->encoding == formlib::TextFileEncoding::Ascii,
          "a file changes its encoding only to UTF-16LE, or from or to plain ASCII");
  const std::vector<std::string_view>& old_text = old_lines->lines;
  const std::vector<std::string_view>& new_text = new_lines->lines;
  const auto [old_end, new_end] =
      std::mismatch(old_text.begin(), old_text.end(), new_text.begin(), new_text.end());
  const std::size_t same_start = static_cast<std::size_t>(old_end - old_text.begin());
  std::size_t same_end = 0;
  while (same_start + same_end < std::min(old_text.size(), new_text.size()) &&
         old_text[old_text.size() - 1 - same_end] == new_text[new_text.size() - 1 - same_end]) {
    ++same_end;
  }
  const std::size_t old_changed = old_text.size() - same_start - same_end;
  const std::size_t new_changed = new_text.size() - same_start - same_end;
  Require((old_changed == 0 && new_changed <= 2) || (old_changed == 1 && new_changed == 1),
          "a Set replaces one line or adds an entry and its header; the others keep their bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input = SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));
  IniDocument document = IniDocument::Parse(input.file);
  document.Find("", "");
  document.Find(input.value, input.section);
  RequireStableRoundTrip(document, input);
  RequireLinesKept(input.file, document);

  const std::optional<std::string> old_value = document.Find(input.section, input.key);
  const std::string old_bytes = document.Serialize();
  try {
    document.Set(input.section, input.key, input.value);
  } catch (const formlib::EIniFileException&) {
    // A name that cannot be stored is refused; the document must stay as it was.
    Require(document.Serialize() == IniDocument::Parse(input.file).Serialize(),
            "a refused Set leaves the document unchanged");
    return 0;
  }
  const std::string expected = formlib::ToValidUtf8(input.value);
  Require(document.Find(input.section, input.key) == expected, "Set value is found");
  Require(old_value != expected || document.Serialize() == old_bytes,
          "setting the value an entry has changes no byte");
  Require(IniDocument::Parse(document.Serialize()).Find(input.section, input.key) == expected,
          "Set value reads back from the file");
  RequireOnlyTheSetLinesChanged(input.file, document.Serialize());
  RequireStableRoundTrip(document, input);
  return 0;
}
