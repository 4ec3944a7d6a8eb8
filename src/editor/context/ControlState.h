#pragma once

// What the editor changes on a control (its bounds and its font's style and size), and one
// user action's change of it: the state before and after. The edit history keeps these; every
// tool that changes controls makes them.

#include "controls/Control.h"
#include "core/CheckedPointer.h"

struct ControlState {
  formlib::TBounds bounds;
  formlib::TFontStyles style = 0;
  int font_size = 0;
  friend bool operator==(const ControlState&, const ControlState&) = default;
};

ControlState StateOf(const formlib::TControl& control);
void RestoreState(formlib::TControl& control, const ControlState& state);

struct ControlChange {
  formlib::CheckedPointer<formlib::TControl> control;
  ControlState before;
  ControlState after;
};

// Steps of one merge kind in a row on the same controls become one step (a step that left some
// of them unchanged merges too). kNoMerge never merges.
using MergeKind = int;
inline constexpr MergeKind kNoMerge = 0;
