#pragma once

// TComponent: a named object in the ownership tree.
//
// Ownership rule: a component created with an owner is owned by it from the first line of its
// constructor on; the owner keeps its components in creation order (Components(i)) and deletes
// them, last to first, when it is destroyed. Deleting a component (`delete component`) takes it
// out of its owner's list. Nothing else deletes a component.

#include <string>
#include <vector>

#include "core/Object.h"

namespace formlib {

class TComponent : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Throws EListError for an index out of range.
  TComponent* Components(int index) const;
  int ComponentIndex() const;
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // True while a form description is being read into this component: events stay quiet.
  bool Loading() const { return loading_; }
  // Leaving the loading state runs Loaded, once the description has set every property.
  void SetLoading(bool loading);

  // Asked by an owned form that closes, once its OnClose let it: true when this owner takes
  // the close over (the application ends the program when its main form closes); false, and
  // the form hides.
  virtual bool TakeOverClose(TComponent&) { return false; }

 protected:
  // Deletes the owned components, last to first. Destructors of derived classes call it before
  // they take themselves apart, so owned components never see a half-destroyed owner.
  void DestroyComponents();
  // Runs when a form description has been read into this component.
  virtual void Loaded() {}

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;  // owned, see the ownership rule above
  std::string name_;
  int tag_ = 0;
  bool loading_ = false;
};

}  // namespace formlib
