#include "controls/WinControl.h"

#include <algorithm>

#include "controls/ControlProperties.h"
#include "rtl/Exception.h"

namespace formlib {

const ClassInfo& TWinControl::StaticClassType() {
  static const ClassInfo info("TWinControl", &TControl::StaticClassType(),
                              {IntProperty<&TWinControl::SetTabOrder>("TabOrder"),
                               BoolProperty<&TWinControl::SetTabStop>("TabStop")});
  return info;
}

TWinControl::~TWinControl() {
  DestroyComponents();
  // Children owned elsewhere outlive this parent: they are left without one.
  for (TControl* control : controls_) Orphan(*control);
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) throw EListError::OutOfBounds(index);
  return controls_[static_cast<size_t>(index)];
}

void TWinControl::CreatePeers() {
  TControl::CreatePeers();
  for (TControl* control : controls_) control->CreatePeers();
}

void TWinControl::ChildInserted(TControl& child) {
  controls_.push_back(&child);
  if (auto* graphic = dynamic_cast<TGraphicControl*>(&child)) graphics_.Add(*graphic);
  ControlInserted(&child);
}

void TWinControl::ChildRemoved(TControl& child) {
  // Children mostly leave last to first (their owner frees them so), hence the search from the end.
  const auto found = std::find(controls_.rbegin(), controls_.rend(), &child);
  if (found != controls_.rend()) controls_.erase(std::next(found).base());
  graphics_.Remove(child);
  ControlRemoved(&child);
}

void TWinControl::FontChanged() {
  for (TControl* control : controls_) FollowParentFont(*control);
}

}  // namespace formlib
