#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formlib {

// How a text file's bytes encode its text.
enum class TextFileEncoding {
  Ascii,         // no byte beyond ASCII yet, no mark (also an empty or new file): written as the
                 // Windows version on a Japanese system writes, in the code page (ShiftJis) when
                 // every character fits there, else as UTF-16LE
  Utf8,          // no byte-order mark
  Utf8WithMark,  // EF BB BF in front
  Utf16LE,       // FF FE in front
  Utf16BE,       // FE FF in front: read, and written back so, as the Windows version does
  ShiftJis,      // the Windows Japanese code page (CP932)
  Unknown,       // neither: the bytes are kept as they are, so that nothing in them is lost
};

struct DecodedText {
  std::string utf8;
  TextFileEncoding encoding;
};

struct EncodedText {
  std::string bytes;
  TextFileEncoding encoding;  // the encoding actually used
};

// Decodes a whole file: FF FE in front means UTF-16LE, FE FF UTF-16BE, EF BB BF UTF-8 (the
// mark is dropped); otherwise plain ASCII is Ascii, valid UTF-8 is UTF-8 unless it also decodes in
// the Windows Japanese code page and reads likelier so (see JapaneseCodePageIsLikelier), then text
// that decodes in that code page is that, and anything else (binary garbage, a stray byte) is
// Unknown and kept byte for byte. Within a mark's encoding, bytes that do not decode become
// U+FFFD; bad input never throws.
DecodedText DecodeTextFile(std::string_view bytes);

// Encodes text (invalid UTF-8 becomes U+FFFD) so that DecodeTextFile gives the same text back,
// with the mark where the encoding has one. Ascii text stays ASCII when it is; otherwise it, like
// ShiftJis text, goes into the Japanese code page, and where that cannot carry it (a character
// outside it, U+00A5 which it would turn into '\', or bytes that would read back as UTF-8) the
// whole file is written as UTF-16LE, which the Windows version reads too, since a file in two
// encodings cannot be read. UTF-8 text that itself starts with U+FEFF gets a mark in front so
// that the U+FEFF survives. Unknown text is written back unchanged.
EncodedText EncodeTextFile(std::string_view utf8, TextFileEncoding encoding);

// For a reader that keeps each line's bytes and decodes the lines one at a time (see
// IniDocument). Unlike DecodeTextFile, a file that is not valid UTF-8 is taken for the Windows
// Japanese code page even when a few of its bytes do not decode there (a stray 0x80, 0xA0, 0xFD
// to 0xFF, a lead byte cut off at the end of a line): it is ShiftJis when that code page rejects
// fewer of its bytes than UTF-8 does, else Unknown, read as UTF-8 with its bad bytes replaced.
// Japanese text in the code page is mostly bytes UTF-8 rejects, so one stray byte among it
// leaves the file ShiftJis; a UTF-8 or plain ASCII file with a stray byte stays Unknown.
TextFileEncoding DetectTextFileEncoding(std::string_view bytes);

// The byte-order mark the encoding puts in front of a file; empty for none.
std::string_view EncodingMark(TextFileEncoding encoding);

// One line's bytes (no mark, no line end) decoded; bytes that do not decode become U+FFFD.
std::string DecodeLine(std::string_view bytes, TextFileEncoding encoding);

// One line of text (invalid UTF-8 becomes U+FFFD) in the encoding, or nothing when the encoding
// cannot carry it so that DecodeLine gives it back. Unknown writes UTF-8; Ascii, the code page.
std::optional<std::string> EncodeLine(std::string_view utf8, TextFileEncoding encoding);

bool IsValidUtf8(std::string_view text);

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

// The same as ToValidUtf8, without a copy where the text is valid already: the text itself, or
// else `storage` holding the replaced text.
std::string_view AsValidUtf8(std::string_view text, std::string& storage);

}  // namespace formlib
