#pragma once

// One user action on several controls as one undo step: the states before it, the change on
// each control in order, and the states after it recorded together.

#include <utility>
#include <vector>

#include "editor/context/EditorContext.h"

template <typename Change>
void ChangeEach(EditorContext& context, const std::vector<formlib::TControl*>& controls,
                Change&& change, MergeKind merge = kNoMerge) {
  std::vector<ControlChange> changes;
  changes.reserve(controls.size());
  for (formlib::TControl* control : controls) changes.push_back({control, StateOf(*control), {}});
  for (const ControlChange& each : changes) {
    if (formlib::TControl* control = each.control) change(*control);
  }
  for (ControlChange& each : changes) {
    if (formlib::TControl* control = each.control) each.after = StateOf(*control);
  }
  context.Record(std::move(changes), merge);
}
