#pragma once

// The platform's drawing of a MarkLayer (controls/MarkLayer.h) over its form. The layer holds the
// marks; the peer reads them from it and is told of each change, so that it repaints what
// changed alone. Destroying the peer takes the marks off the screen.

#include <span>

#include "core/Mark.h"

namespace formlib {

class MarkLayerPeer {
 public:
  virtual ~MarkLayerPeer() = default;
  // The marks of `group` were `before` and are `after` now, which the layer holds already.
  virtual void MarksChanged(int group, std::span<const Mark> before,
                            std::span<const Mark> after) = 0;
};

}  // namespace formlib
