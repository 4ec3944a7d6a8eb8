#pragma once

#include <string>

#include "controls/Bitmap.h"
#include "controls/Control.h"

namespace formlib {

// TSpeedButton: a flat button showing a picture (Glyph); the colour of the picture's
// bottom-left pixel is drawn transparent.
class TSpeedButton : public TGraphicControl {
  FORMLIB_CLASS_INFO

 public:
  using TGraphicControl::TGraphicControl;

  const TBitmap& Glyph() const { return glyph_; }
  // Loads the picture from the program's resources by file name.
  void LoadGlyph(const std::string& resource_name);

 private:
  TBitmap glyph_;
};

}  // namespace formlib
