#include "rtl/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "rtl/Exception.h"
#include "rtl/JapaneseReading.h"

namespace formlib {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr char32_t kReplacement = 0xFFFD;
constexpr const char* kJapaneseCodePage = "CP932";

// A code point read from UTF-8; length 0 when the bytes there are not valid UTF-8.
struct CodePoint {
  char32_t value;
  std::size_t length;
};

CodePoint DecodeUtf8At(std::string_view text, std::size_t position) {
  constexpr CodePoint kInvalid{0, 0};
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead < 0x80) {
    return {lead, 1};
  }
  if (lead < 0xC2 || lead > 0xF4) {
    return kInvalid;
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The smallest code point each length may carry: anything less is an overlong form.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t value = lead & (0x7Fu >> length);
  if (text.size() - position < length) {
    return kInvalid;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[position + i]);
    if ((next & 0xC0u) != 0x80u) {
      return kInvalid;
    }
    value = (value << 6) | (next & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < kSmallest[length] || value > 0x10FFFF || surrogate) {
    return kInvalid;
  }
  return {value, length};
}

// Writes a code point as UTF-8 at `out`, which has room for four bytes; returns the end.
char* WriteUtf8(char* out, char32_t value) {
  if (value < 0x80) {
    *out++ = static_cast<char>(value);
  } else if (value < 0x800) {
    *out++ = static_cast<char>(0xC0 | (value >> 6));
    *out++ = static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (value >> 12));
    *out++ = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (value & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (value >> 18));
    *out++ = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (value & 0x3F));
  }
  return out;
}

void AppendUtf8(std::string& text, char32_t value) {
  char bytes[4];
  text.append(bytes, WriteUtf8(bytes, value));
}

// The byte order of UTF-16 text.
enum class ByteOrder { LittleEndian, BigEndian };

char16_t Utf16UnitAt(std::string_view bytes, std::size_t position, ByteOrder order) {
  const auto first = static_cast<unsigned char>(bytes[position]);
  const auto second = static_cast<unsigned char>(bytes[position + 1]);
  return static_cast<char16_t>(order == ByteOrder::LittleEndian ? first | second << 8
                                                                : second | first << 8);
}

// An unpaired surrogate or an odd trailing byte becomes U+FFFD.
std::string DecodeUtf16(std::string_view bytes, ByteOrder order) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  const auto unit_at = [bytes, order](std::size_t position) {
    return Utf16UnitAt(bytes, position, order);
  };
  std::size_t position = 0;
  while (position + 2 <= bytes.size()) {
    const char16_t unit = unit_at(position);
    position += 2;
    if (unit < 0xD800 || unit > 0xDFFF) {
      AppendUtf8(text, unit);
      continue;
    }
    const bool low_follows = unit <= 0xDBFF && position + 2 <= bytes.size() &&
                             unit_at(position) >= 0xDC00 && unit_at(position) <= 0xDFFF;
    if (!low_follows) {
      AppendUtf8(text, kReplacement);
      continue;
    }
    AppendUtf8(text, 0x10000 + ((unit - 0xD800u) << 10) + (unit_at(position) - 0xDC00u));
    position += 2;
  }
  if (position < bytes.size()) {
    AppendUtf8(text, kReplacement);
  }
  return text;
}

void AppendUtf16Unit(std::string& bytes, char32_t unit, ByteOrder order) {
  const auto low = static_cast<char>(unit & 0xFF);
  const auto high = static_cast<char>(unit >> 8);
  bytes += order == ByteOrder::LittleEndian ? low : high;
  bytes += order == ByteOrder::LittleEndian ? high : low;
}

// utf8 must be valid UTF-8. No mark in front.
std::string EncodeUtf16(std::string_view utf8, ByteOrder order) {
  std::string bytes;
  bytes.reserve(utf8.size() * 2);
  for (std::size_t position = 0; position < utf8.size();) {
    const CodePoint code_point = DecodeUtf8At(utf8, position);
    position += code_point.length;
    if (code_point.value < 0x10000) {
      AppendUtf16Unit(bytes, code_point.value, order);
    } else {
      const char32_t offset = code_point.value - 0x10000;
      AppendUtf16Unit(bytes, 0xD800 + (offset >> 10), order);
      AppendUtf16Unit(bytes, 0xDC00 + (offset & 0x3FF), order);
    }
  }
  return bytes;
}

std::string EncodeUtf16LEFile(std::string_view utf8) {
  return std::string(kUtf16LEMark) + EncodeUtf16(utf8, ByteOrder::LittleEndian);
}

// One iconv conversion descriptor, closed when done. iconv keeps no state between calls for the
// encodings used here, so one descriptor serves any number of conversions.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (reinterpret_cast<std::intptr_t>(handle_) == -1) {
      throw Exception(std::string("The text conversion from ") + from + " to " + to +
                      " is not available");
    }
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of input; nothing when a byte of it starts no convertible sequence.
  std::optional<std::string> Convert(std::string_view input) {
    std::string output(input.size() + input.size() / 2 + 16, '\0');
    std::size_t written = 0;
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    while (in_left > 0) {
      char* out = output.data() + written;
      std::size_t out_left = output.size() - written;
      const std::size_t result = iconv(handle_, &in, &in_left, &out, &out_left);
      written = static_cast<std::size_t>(out - output.data());
      if (result != static_cast<std::size_t>(-1)) {
        break;
      }
      if (errno != E2BIG) {
        return std::nullopt;
      }
      output.resize(output.size() * 2);
    }
    output.resize(written);
    return output;
  }

  // The number of bytes of input that start no convertible sequence, as Convert would replace
  // them. The output is dropped a buffer at a time: a file's worth of it would cost more to
  // allocate than the conversion takes.
  std::size_t CountUnconvertible(std::string_view input) {
    char buffer[16384];
    std::size_t count = 0;
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    while (in_left > 0) {
      char* out = buffer;
      std::size_t out_left = sizeof buffer;
      if (iconv(handle_, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1) ||
          errno == E2BIG) {
        continue;
      }
      ++count;
      ++in;
      --in_left;
    }
    return count;
  }

  // Converts all of input, with each byte that starts no convertible sequence as U+FFFD, to
  // UTF-8. The target must be WCHAR_T: one step of iconv, to code points, which are then
  // written as UTF-8 here, takes two thirds of the time of iconv's two steps to UTF-8.
  std::string DecodeToUtf8(std::string_view input) {
    std::string text;
    text.reserve(input.size() + input.size() / 2);
    char32_t buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    while (in_left > 0) {
      char* out = reinterpret_cast<char*>(buffer);
      std::size_t out_left = sizeof buffer;
      const bool unconvertible =
          iconv(handle_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) &&
          errno != E2BIG;
      const char32_t* const converted = reinterpret_cast<char32_t*>(out);
      std::size_t size = text.size();
      text.resize(size + 4 * static_cast<std::size_t>(converted - buffer + 1));
      char* written = text.data() + size;
      for (const char32_t* code_point = buffer; code_point != converted; ++code_point) {
        written = WriteUtf8(written, *code_point);
      }
      if (unconvertible) {
        written = WriteUtf8(written, kReplacement);
        ++in;
        --in_left;
      }
      text.resize(static_cast<std::size_t>(written - text.data()));
    }
    return text;
  }

 private:
  iconv_t handle_;
};

Converter& FromJapaneseCodePage() {
  thread_local Converter converter("UTF-8", kJapaneseCodePage);
  return converter;
}

// To the code points of the C library's wchar_t, which are UCS-4 on Linux.
Converter& CodePointsFromJapaneseCodePage() {
  thread_local Converter converter("WCHAR_T", kJapaneseCodePage);
  return converter;
}

Converter& ToJapaneseCodePage() {
  thread_local Converter converter(kJapaneseCodePage, "UTF-8");
  return converter;
}

EncodedText EncodeUtf8(std::string_view utf8) {
  if (utf8.starts_with(kUtf8Mark)) {
    return {std::string(kUtf8Mark) + std::string(utf8), TextFileEncoding::Utf8WithMark};
  }
  return {std::string(utf8), TextFileEncoding::Utf8};
}

// utf8 must be valid UTF-8.
EncodedText EncodeJapaneseCodePage(std::string_view utf8) {
  std::optional<std::string> bytes = ToJapaneseCodePage().Convert(utf8);
  if (!bytes || DecodeTextFile(*bytes).utf8 != utf8) {
    return {EncodeUtf16LEFile(utf8), TextFileEncoding::Utf16LE};
  }
  return {std::move(*bytes), TextFileEncoding::ShiftJis};
}

// The position of the first byte at or after `position` that is not ASCII, or the text's size.
std::size_t EndOfAscii(std::string_view text, std::size_t position) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  for (std::uint64_t word = 0; position + sizeof word <= text.size(); position += sizeof word) {
    std::memcpy(&word, text.data() + position, sizeof word);
    if ((word & kHighBits) != 0) {
      break;
    }
  }
  while (position < text.size() && static_cast<unsigned char>(text[position]) < 0x80) {
    ++position;
  }
  return position;
}

std::size_t CountInvalidUtf8Bytes(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t length = DecodeUtf8At(text, position).length;
    count += length == 0 ? 1 : 0;
    position += length == 0 ? 1 : length;
  }
  return count;
}

// The encoding of bytes that are valid UTF-8: Ascii when they are all ASCII, else the Japanese
// code page where they decode there too and read likelier so, else UTF-8.
TextFileEncoding ValidUtf8Encoding(std::string_view bytes) {
  if (EndOfAscii(bytes, 0) == bytes.size()) {
    return TextFileEncoding::Ascii;
  }
  if (JapaneseCodePageIsLikelier(bytes) &&
      CodePointsFromJapaneseCodePage().CountUnconvertible(bytes) == 0) {
    return TextFileEncoding::ShiftJis;
  }
  return TextFileEncoding::Utf8;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    // Most of an INI file is ASCII: skip it without decoding, eight bytes at a time.
    position = EndOfAscii(text, position);
    if (position == text.size()) {
      break;
    }
    const std::size_t length = DecodeUtf8At(text, position).length;
    if (length == 0) {
      return false;
    }
    position += length;
  }
  return true;
}

std::string ToValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) {
    return std::string(text);
  }
  std::string valid;
  valid.reserve(text.size() + text.size() / 2);
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t length = DecodeUtf8At(text, position).length;
    if (length == 0) {
      valid += kReplacementUtf8;
      ++position;
    } else {
      valid += text.substr(position, length);
      position += length;
    }
  }
  return valid;
}

std::string_view AsValidUtf8(std::string_view text, std::string& storage) {
  if (IsValidUtf8(text)) {
    return text;
  }
  storage = ToValidUtf8(text);
  return storage;
}

DecodedText DecodeTextFile(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LEMark)) {
    return {DecodeUtf16(bytes.substr(kUtf16LEMark.size()), ByteOrder::LittleEndian),
            TextFileEncoding::Utf16LE};
  }
  if (bytes.starts_with(kUtf16BEMark)) {
    return {DecodeUtf16(bytes.substr(kUtf16BEMark.size()), ByteOrder::BigEndian),
            TextFileEncoding::Utf16BE};
  }
  if (bytes.starts_with(kUtf8Mark)) {
    return {ToValidUtf8(bytes.substr(kUtf8Mark.size())), TextFileEncoding::Utf8WithMark};
  }
  if (IsValidUtf8(bytes)) {
    const TextFileEncoding encoding = ValidUtf8Encoding(bytes);
    if (encoding != TextFileEncoding::ShiftJis) {
      return {std::string(bytes), encoding};
    }
  }
  if (std::optional<std::string> text = FromJapaneseCodePage().Convert(bytes)) {
    return {std::move(*text), TextFileEncoding::ShiftJis};
  }
  // Rewriting such a file in any encoding would change bytes the user never touched.
  return {std::string(bytes), TextFileEncoding::Unknown};
}

EncodedText EncodeTextFile(std::string_view utf8, TextFileEncoding encoding) {
  if (encoding == TextFileEncoding::Unknown) {
    return {std::string(utf8), encoding};
  }
  const std::string valid = ToValidUtf8(utf8);
  switch (encoding) {
    case TextFileEncoding::Utf8WithMark:
      return {std::string(kUtf8Mark) + valid, encoding};
    case TextFileEncoding::Utf16LE:
      return {EncodeUtf16LEFile(valid), encoding};
    case TextFileEncoding::Utf16BE:
      return {std::string(kUtf16BEMark) + EncodeUtf16(valid, ByteOrder::BigEndian), encoding};
    case TextFileEncoding::Ascii:
      if (EndOfAscii(valid, 0) == valid.size()) {
        return {valid, encoding};
      }
      return EncodeJapaneseCodePage(valid);
    case TextFileEncoding::ShiftJis:
      return EncodeJapaneseCodePage(valid);
    case TextFileEncoding::Utf8:
    case TextFileEncoding::Unknown:
      break;
  }
  return EncodeUtf8(valid);
}

TextFileEncoding DetectTextFileEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LEMark)) {
    return TextFileEncoding::Utf16LE;
  }
  if (bytes.starts_with(kUtf16BEMark)) {
    return TextFileEncoding::Utf16BE;
  }
  if (bytes.starts_with(kUtf8Mark)) {
    return TextFileEncoding::Utf8WithMark;
  }
  if (IsValidUtf8(bytes)) {
    return ValidUtf8Encoding(bytes);
  }
  return CodePointsFromJapaneseCodePage().CountUnconvertible(bytes) < CountInvalidUtf8Bytes(bytes)
             ? TextFileEncoding::ShiftJis
             : TextFileEncoding::Unknown;
}

std::string_view EncodingMark(TextFileEncoding encoding) {
  switch (encoding) {
    case TextFileEncoding::Utf8WithMark:
      return kUtf8Mark;
    case TextFileEncoding::Utf16LE:
      return kUtf16LEMark;
    case TextFileEncoding::Utf16BE:
      return kUtf16BEMark;
    case TextFileEncoding::Ascii:
    case TextFileEncoding::Utf8:
    case TextFileEncoding::ShiftJis:
    case TextFileEncoding::Unknown:
      break;
  }
  return "";
}

std::string DecodeLine(std::string_view bytes, TextFileEncoding encoding) {
  switch (encoding) {
    case TextFileEncoding::Utf16LE:
      return DecodeUtf16(bytes, ByteOrder::LittleEndian);
    case TextFileEncoding::Utf16BE:
      return DecodeUtf16(bytes, ByteOrder::BigEndian);
    case TextFileEncoding::ShiftJis:
      return CodePointsFromJapaneseCodePage().DecodeToUtf8(bytes);
    case TextFileEncoding::Ascii:
    case TextFileEncoding::Utf8:
    case TextFileEncoding::Utf8WithMark:
    case TextFileEncoding::Unknown:
      break;
  }
  return ToValidUtf8(bytes);
}

std::optional<std::string> EncodeLine(std::string_view utf8, TextFileEncoding encoding) {
  const std::string valid = ToValidUtf8(utf8);
  switch (encoding) {
    case TextFileEncoding::Utf16LE:
      return EncodeUtf16(valid, ByteOrder::LittleEndian);
    case TextFileEncoding::Utf16BE:
      return EncodeUtf16(valid, ByteOrder::BigEndian);
    case TextFileEncoding::Ascii:
    case TextFileEncoding::ShiftJis: {
      std::optional<std::string> bytes = ToJapaneseCodePage().Convert(valid);
      if (!bytes || DecodeLine(*bytes, TextFileEncoding::ShiftJis) != valid) {
        return std::nullopt;
      }
      return bytes;
    }
    case TextFileEncoding::Utf8:
    case TextFileEncoding::Utf8WithMark:
    case TextFileEncoding::Unknown:
      break;
  }
  return valid;
}

}  // namespace formlib
