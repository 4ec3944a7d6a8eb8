/*
 * Keeps the ownership tree consistent from both ends. The constructor appends a component to its
 * owner's list, and the destructor first deletes what the component owns, then takes it out of
 * that list. Index and name queries read the same list, in creation order.
 */
#include "core/Component.h"

#include <algorithm>

#include "core/Published.h"
#include "rtl/Exception.h"

namespace formlib {

namespace {

// Components leave their owner last to first, so the search starts at the end.
void RemoveFromList(std::vector<TComponent*>& list, TComponent* component) {
  const auto found = std::find(list.rbegin(), list.rend(), component);
  // base() points one element past the reverse iterator's own, so advancing first makes erase hit
  // the match.
  if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

const ClassInfo& TComponent::StaticClassType() {
  static const ClassInfo info(
      "TComponent", &TPersistent::StaticClassType(),
      {TextProperty<&TComponent::SetName>("Name"), IntProperty<&TComponent::SetTag>("Tag")});
  return info;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) RemoveFromList(owner_->components_, this);
}

// Each deleted component removes itself from components_ in its destructor, which is what ends
// this loop.
void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw EListError::OutOfBounds(index);
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  const auto& siblings = owner_->components_;
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (TComponent* component : components_) {
    // Unnamed components are never found, even when asked for an empty name.
    if (!name.empty() && component->name_ == name) return component;
  }
  return nullptr;
}

void TComponent::SetLoading(bool loading) {
  // Loaded runs only on the change from true to false, with loading_ already cleared.
  const bool finished = loading_ && !loading;
  loading_ = loading;
  if (finished) Loaded();
}

}  // namespace formlib
