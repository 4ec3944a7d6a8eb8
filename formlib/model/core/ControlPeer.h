#pragma once

// The narrow interface between a control of the model and what draws it. The model changes its
// own state first and then tells the peer which aspect changed; the peer reads the new state
// from its control.

#include "core/Types.h"

namespace formlib {

enum class ControlAspect {
  Bounds,
  Visible,
  Text,
  Font,
  Color,
  Cursor,
  Parent,
  Items,
  Checked,
  ActivePage,
  Picture,
  Bevel,
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Update(ControlAspect aspect) = 0;
  // Screen position of the top-left corner of the control's client area.
  virtual TPoint ClientOrigin() const = 0;
};

}  // namespace formlib
