#pragma once

// The editor's undo and redo history. A step holds, for each control one user action changed,
// the control's bounds and font before and after; nothing else of the form is kept, so the
// memory grows with the steps and the controls they changed, not with the form. The oldest
// steps are dropped beyond kCapacity. A step whose controls were all freed is skipped.

#include <cstddef>
#include <deque>
#include <vector>

#include "editor/context/ControlState.h"

class EditHistory {
 public:
  static constexpr std::size_t kCapacity = 1000;

  // Records one user action. Changes that changed nothing are left out, and an action that
  // changed nothing records nothing; otherwise the redo steps are dropped.
  void Record(std::vector<ControlChange> changes, MergeKind merge = kNoMerge);
  // The next step starts a step of its own, whatever its merge kind.
  void EndMerge() { merge_open_ = false; }

  // Puts back the states before (Undo) or after (Redo) the latest step that still has a
  // control, and returns the controls it restored; empty when there was none.
  std::vector<formlib::TControl*> Undo();
  std::vector<formlib::TControl*> Redo();

  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

 private:
  struct Step {
    std::vector<ControlChange> changes;
    MergeKind merge = kNoMerge;
  };

  // True when `changes` are of `merge`'s kind, as `last` is, and every control they changed
  // is one that `last` changed.
  bool MergesInto(Step& last, const std::vector<ControlChange>& changes, MergeKind merge) const;
  static std::vector<ControlChange>::iterator FindChangeOf(std::vector<ControlChange>& changes,
                                                           const formlib::TControl* control);
  // Moves steps from `from` to `to` until one restores a control, in the given direction.
  static std::vector<formlib::TControl*> Replay(std::deque<Step>& from, std::deque<Step>& to,
                                                bool backwards);

  std::deque<Step> undo_;
  std::deque<Step> redo_;
  bool merge_open_ = false;
};
