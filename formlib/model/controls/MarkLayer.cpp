/*
 * Keeps the marks in groups and tells the peer what changed. SetMarks does the work: it compares,
 * stores, asks the backend for a peer if none was asked for yet, and passes on the old and new
 * marks.
 */
#include "controls/MarkLayer.h"

#include <stdexcept>
#include <utility>

#include "core/Backend.h"

namespace formlib {

MarkLayer::MarkLayer(TWinControl& form) : form_(form.Handle()) {
  if (form.Parent()) throw std::invalid_argument("a mark layer needs a control without a parent");
}

MarkLayer::~MarkLayer() { peer_.reset(); }

void MarkLayer::SetMarks(int group, std::vector<Mark> marks) {
  const auto found = groups_.find(group);
  std::vector<Mark> before;
  if (found != groups_.end()) {
    if (found->second == marks) return;
    before = std::move(found->second);
    groups_.erase(found);
  } else if (marks.empty()) {
    return;
  }
  // Only groups with marks are kept, so that Empty and the peer's walk need not look at others.
  const std::vector<Mark>& after = marks.empty() ? Marks(group) : groups_[group] = std::move(marks);
  if (!peer_asked_ && Form()) {
    // Set before the call and kept even for a null answer, so the backend is asked once per layer.
    peer_asked_ = true;
    peer_ = CurrentBackend().CreateMarkLayerPeer(*this);
  }
  if (peer_) peer_->MarksChanged(group, before, after);
}

const std::vector<Mark>& MarkLayer::Marks(int group) const {
  static const std::vector<Mark> kNone;
  const auto found = groups_.find(group);
  return found == groups_.end() ? kNone : found->second;
}

bool MarkLayer::Shows(const Mark& mark) {
  if (mark.anchor.Empty()) return true;
  const auto* control = dynamic_cast<const TControl*>(mark.anchor.Get());
  return control && control->Showing();
}

TWinControl* MarkLayer::Form() const { return static_cast<TWinControl*>(form_.Get()); }

}  // namespace formlib
