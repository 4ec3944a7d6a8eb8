#pragma once

// The component walk that every many-component operation of the editor shares: the
// application's components by index from `first_index` on (the count is read anew at each
// step), and for each one that `visit_owner` accepts, the components it owns in index order.
// Each walk keeps its own cursors; what qualifies and what happens is the caller's.
//   visit_owner(TComponent& owner, int index) -> bool: enter this owner's components?
//   visit_owned(TComponent& owner, int index, TComponent& owned)

#include <typeinfo>
#include <utility>

#include "controls/Control.h"
#include "core/ClassInfo.h"
#include "runtime/Application.h"

template <typename OwnerVisitor, typename OwnedVisitor>
void WalkComponents(int first_index, OwnerVisitor&& visit_owner, OwnedVisitor&& visit_owned) {
  for (int index = first_index; index < formlib::Application->ComponentCount(); ++index) {
    formlib::TComponent& owner = *formlib::Application->Components(index);
    if (!visit_owner(owner, index)) continue;
    for (int inner = 0; inner < owner.ComponentCount(); ++inner) {
      visit_owned(owner, index, *owner.Components(inner));
    }
  }
}

// The tests that decide which components a walk hands on.
inline bool HasName(const formlib::TComponent& component) { return !component.Name().empty(); }

inline bool PublishesProperty(const formlib::TComponent& component, std::string_view property) {
  return formlib::GetPropInfo(component.ClassType(), property) != nullptr;
}

// The forms the layout and language files cover: every named one but the editor itself.
inline bool IsFileForm(const formlib::TComponent& owner, const formlib::TComponent& editor) {
  return HasName(owner) && &owner != &editor;
}

inline bool IsControl(const formlib::TComponent& component) {
  return dynamic_cast<const formlib::TControl*>(&component) != nullptr;
}

// A test that depends on a component's class alone (what it is, what its class publishes), asked
// once per run of components of one class, such as a form's many labels, instead of once each.
template <typename Test>
class PerClassTest {
 public:
  explicit PerClassTest(Test test) : test_(std::move(test)) {}

  bool operator()(const formlib::TComponent& component) {
    const std::type_info& type = typeid(component);
    if (&type != last_type_) {
      last_type_ = &type;
      last_result_ = test_(component);
    }
    return last_result_;
  }

 private:
  Test test_;
  const std::type_info* last_type_ = nullptr;
  bool last_result_ = false;
};
