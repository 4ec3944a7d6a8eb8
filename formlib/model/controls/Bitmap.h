#pragma once

// TBitmap: a picture kept as the bytes of a Windows bitmap file, with its size read from the
// file's header. The peer decodes the pixels.

#include <string>
#include <string_view>

#include "core/Object.h"

namespace formlib {

class TBitmap : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  // Takes the bytes of a bitmap file; throws Exception when they are not one.
  void LoadFromBytes(std::string_view bytes);
  bool Empty() const { return bytes_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bits_per_pixel_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int width_ = 0;
  int height_ = 0;
  int bits_per_pixel_ = 0;
};

}  // namespace formlib
