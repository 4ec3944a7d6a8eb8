/*
 * Checks the start of a bitmap file, reads the size and colour depth from its headers and keeps a
 * copy of all its bytes.
 */
#include "controls/Bitmap.h"

#include <cstdint>
#include <cstdlib>

#include "core/ClassInfo.h"
#include "rtl/Exception.h"

namespace formlib {

namespace {

// Puts the byte at the lowest offset in the lowest bits: 0x80 0x02 gives 0x80 + 0x200 = 640. The
// caller must have checked the length.
std::int32_t ReadLittleEndian(std::string_view bytes, size_t offset, size_t size) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

const ClassInfo& TBitmap::StaticClassType() {
  static const ClassInfo info("TBitmap", &TPersistent::StaticClassType(), {});
  return info;
}

void TBitmap::LoadFromBytes(std::string_view bytes) {
  constexpr size_t kHeadersSize = 14 + 40;  // file header and information header
  // The length test covers the header reads below, and a throw leaves the earlier picture
  // untouched.
  if (bytes.size() < kHeadersSize || bytes.substr(0, 2) != "BM") {
    throw Exception("not a bitmap file");
  }
  width_ = ReadLittleEndian(bytes, 18, 4);
  height_ = std::abs(ReadLittleEndian(bytes, 22, 4));  // negative for top-down rows
  bits_per_pixel_ = ReadLittleEndian(bytes, 28, 2);
  bytes_ = std::string(bytes);
}

}  // namespace formlib
