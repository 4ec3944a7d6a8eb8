#pragma once

// MarkLayer: what is drawn over one top-level control (a form) for the eye alone: it takes no
// input, hides nothing from a hit test, and no form lists it. Its marks come in groups, each
// owned by one of the program's tools; a higher group draws over a lower one, and within a group
// a later mark over an earlier one.
//
// The layer belongs to whoever made it and refers to its form through a checked handle, so either
// may go first. Its peer, made by the current backend at the first change of a mark, draws the
// marks once the form has a window; the headless backend makes none, and tests read the marks.

#include <map>
#include <memory>
#include <vector>

#include "controls/Font.h"
#include "controls/WinControl.h"
#include "core/Mark.h"
#include "core/MarkLayerPeer.h"
#include "core/ObjectHandle.h"

namespace formlib {

class MarkLayer {
 public:
  // `form` is a control without a parent; std::invalid_argument otherwise.
  explicit MarkLayer(TWinControl& form);
  // Takes the marks off the screen.
  ~MarkLayer();
  MarkLayer(const MarkLayer&) = delete;
  MarkLayer& operator=(const MarkLayer&) = delete;

  // Replaces the group's marks; nothing is repainted when they are the same.
  void SetMarks(int group, std::vector<Mark> marks);
  void ClearMarks(int group) { SetMarks(group, {}); }
  // Empty for an unknown group.
  const std::vector<Mark>& Marks(int group) const;
  // Every group that has marks, lowest (drawn first) first.
  const std::map<int, std::vector<Mark>>& Groups() const { return groups_; }
  // No group has a mark.
  bool Empty() const { return groups_.empty(); }
  // Whether `mark` is drawn: it has no anchor, or its anchor is a control that exists and shows
  // (it and every control it stands in are visible).
  static bool Shows(const Mark& mark);
  // Null once the form is freed.
  TWinControl* Form() const;
  // The font tags are drawn in: a default TFont. Callers size a tag by
  // CurrentBackend().MeasureText(TagFont(), text).
  const TFont& TagFont() const { return tag_font_; }

  MarkLayerPeer* Peer() const { return peer_.get(); }

 private:
  ObjectHandle form_;
  TFont tag_font_;
  std::map<int, std::vector<Mark>> groups_;
  std::unique_ptr<MarkLayerPeer> peer_;
  bool peer_asked_ = false;  // the backend was asked for a peer (the headless one gives none)
};

}  // namespace formlib
