// Parses any bytes as an INI file, sets one entry and checks that what is written reads back,
// that a document nobody changed writes back every line's bytes, and that setting the value an
// entry already has changes no byte.
//
// Input: "section\0key\0value\0" followed by the file's bytes; without three NULs the whole input
// is the file and fixed names are used.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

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

// A document read from file and not changed is written as file's lines, each as its bytes, with
// CRLF after each. UTF-16 is left out: its lines end in two-byte units.
void RequireLinesKept(std::string_view file, const IniDocument& document) {
  const formlib::TextFileEncoding encoding = formlib::DetectTextFileEncoding(file);
  if (encoding == formlib::TextFileEncoding::Utf16LE) return;
  const std::size_t body = formlib::EncodingMark(encoding).size();
  std::string expected(formlib::EncodingMark(encoding));
  formlib::ini::ForEachLine(file.substr(body), [&](std::size_t offset, std::size_t size) {
    expected += file.substr(body + offset, size);
    expected += "\r\n";
  });
  Require(document.Serialize() == expected, "an unchanged document keeps every line's bytes");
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
  RequireStableRoundTrip(document, input);
  return 0;
}
