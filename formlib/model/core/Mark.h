#pragma once

// Mark: one shape a tool of the program draws over a form for the eye alone (a hollow handle, an
// outline's line, a tag, a guide). MarkLayer (controls/MarkLayer.h) holds them.

#include <string>

#include "core/ObjectHandle.h"
#include "core/Types.h"

namespace formlib {

// One mark, in the client coordinates of the layer's form.
struct Mark {
  enum class Kind {
    Fill,    // a rectangle of `color` (guides, outline lines)
    Hollow,  // white inside a 1-pixel border of `color` (hollow handles, 4x4)
    Tag,     // a box of `color` with `text` drawn centred in black in the layer's TagFont()
  };
  Kind kind = Kind::Fill;
  TBounds bounds;
  TColor color = clBlack;
  std::string text;  // Tag only
  // The control the mark belongs to: it is drawn only while that control shows (a hollow handle
  // around a control on a tab page switched away is not). Empty for a mark of the form itself.
  ObjectHandle anchor = {};
  friend bool operator==(const Mark&, const Mark&) = default;
};

}  // namespace formlib
