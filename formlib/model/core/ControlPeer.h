#pragma once

// The narrow interface between a control of the model and what draws it. The model changes its
// own state first and then tells the peer which aspect changed; the peer reads the new state
// from its control.

#include "core/Types.h"

namespace formlib {

// What changed, in terms every class shares, so that a new control class needs no entry here.
enum class ControlAspect {
  Bounds,
  Visible,
  Text,
  Font,
  Color,
  Cursor,
  // The hint: the short help shown while the pointer rests on the control.
  Hint,
  Parent,
  // The lists of entries a control shows (items, lines, series, columns), with what sizes or
  // labels them; the peer rebuilds them as a whole.
  Content,
  // Any other setting of the control's own class (checked, active page, picture, bevel, window
  // style, first visible row).
  State,
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Update(ControlAspect aspect) = 0;
  // Screen position of the top-left corner of the control's client area.
  virtual TPoint ClientOrigin() const = 0;
};

}  // namespace formlib
