#pragma once

// The editor's arrange commands as pure functions on bounds: aligning the selected controls to
// the focused one, giving them its width or height, and spacing three or more evenly. Nothing
// here knows of controls or of the editor, so every case can be checked on plain numbers.

#include <cstddef>
#include <span>
#include <vector>

#include "core/Types.h"

enum class ArrangeCommand {
  AlignLeftEdges,
  AlignRightEdges,
  AlignTopEdges,
  AlignBottomEdges,
  AlignCentresOnVerticalLine,    // the same centre x
  AlignCentresOnHorizontalLine,  // the same centre y
  MakeSameWidth,
  MakeSameHeight,
  DistributeAcross,  // equal gaps, ordered by Left
  DistributeDown,    // equal gaps, ordered by Top
};

// How many controls a command needs: two, or three to distribute.
std::size_t MinimumControlsFor(ArrangeCommand command);

// The new bounds of the controls of `bounds`, in the same order, when `command` arranges them to
// the one at `focus`. The alignments and sizes take the focused control's; the distributions
// keep the first and the last control along the axis where they are. Results saturate at the
// ends of int.
std::vector<formlib::TBounds> Arranged(ArrangeCommand command,
                                       std::span<const formlib::TBounds> bounds, std::size_t focus);
