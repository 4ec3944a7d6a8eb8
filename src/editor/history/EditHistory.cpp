/*
 * Keeps two stacks of steps, undo_ and redo_, with the newest step at the back of each. Record
 * filters an action's changes, then folds them into the newest undo step or pushes a new one. Undo
 * and Redo share Replay, which moves steps between the stacks and restores one side of each
 * change. Both clear merge_open_, so an action recorded after them starts its own step.
 */
#include "editor/history/EditHistory.h"

#include <algorithm>
#include <utility>

using namespace formlib;

void EditHistory::Record(std::vector<ControlChange> changes, MergeKind merge) {
  std::erase_if(changes, [](const ControlChange& change) {
    return !change.control || change.before == change.after;
  });
  if (changes.empty()) return;
  redo_.clear();
  if (merge_open_ && !undo_.empty() && MergesInto(undo_.back(), changes, merge)) {
    std::vector<ControlChange>& merged = undo_.back().changes;
    // Only `after` is taken over, so `before` keeps the start of the run: widths 10 to 11 and 11
    // to 12 become 10 to 12. MergesInto has already found each control in the step, so the look-up
    // cannot end at end().
    for (const ControlChange& change : changes) {
      FindChangeOf(merged, change.control)->after = change.after;
    }
    // A run that ends where it began (a size typed and then taken back) is no step to undo.
    if (std::ranges::all_of(
            merged, [](const ControlChange& change) { return change.after == change.before; })) {
      undo_.pop_back();
      // Otherwise the next action could merge into the older step now at the back.
      merge_open_ = false;
    }
    return;
  }
  undo_.push_back({std::move(changes), merge});
  if (undo_.size() > kCapacity) undo_.pop_front();
  merge_open_ = merge != kNoMerge;
}

std::vector<ControlChange>::iterator EditHistory::FindChangeOf(std::vector<ControlChange>& changes,
                                                               const TControl* control) {
  return std::ranges::find_if(
      changes, [&](const ControlChange& change) { return change.control.Get() == control; });
}

bool EditHistory::MergesInto(Step& last, const std::vector<ControlChange>& changes,
                             MergeKind merge) const {
  if (merge == kNoMerge || last.merge != merge) return false;
  return std::ranges::all_of(changes, [&](const ControlChange& change) {
    return FindChangeOf(last.changes, change.control) != last.changes.end();
  });
}

std::vector<TControl*> EditHistory::Undo() {
  merge_open_ = false;
  return Replay(undo_, redo_, true);
}

std::vector<TControl*> EditHistory::Redo() {
  merge_open_ = false;
  return Replay(redo_, undo_, false);
}

std::vector<TControl*> EditHistory::Replay(std::deque<Step>& from, std::deque<Step>& to,
                                           bool backwards) {
  std::vector<TControl*> restored;
  // A step that restores nothing still changes stacks, and the loop goes on to the next.
  while (restored.empty() && !from.empty()) {
    Step& step = from.back();
    // Undo puts controls back in the reverse order of their changes.
    auto restore = [&](const ControlChange& change) {
      if (TControl* control = change.control) {
        RestoreState(*control, backwards ? change.before : change.after);
        restored.push_back(control);
      }
    };
    if (backwards) {
      std::for_each(step.changes.rbegin(), step.changes.rend(), restore);
    } else {
      std::for_each(step.changes.begin(), step.changes.end(), restore);
    }
    // `step` refers into `from`, so it must be moved out before pop_back.
    to.push_back(std::move(step));
    from.pop_back();
  }
  return restored;
}
