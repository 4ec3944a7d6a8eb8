#include "editor/context/ControlState.h"

using namespace formlib;

ControlState StateOf(const TControl& control) {
  return {{control.Left(), control.Top(), control.Width(), control.Height()},
          control.Font().Style(),
          control.Font().Size()};
}

void RestoreState(TControl& control, const ControlState& state) {
  // The font first: a label that sizes itself to its caption re-measures on a font change, and
  // the bounds set after it must win.
  control.Font().SetStyle(state.style);
  control.Font().SetSize(state.font_size);
  control.SetBounds(state.bounds.left, state.bounds.top, state.bounds.width, state.bounds.height);
}
