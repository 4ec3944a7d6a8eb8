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
  for (TControl* control : controls_) control->parent_ = nullptr;
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) throw EListError::OutOfBounds(index);
  return controls_[static_cast<size_t>(index)];
}

void TWinControl::CreatePeers() {
  TControl::CreatePeers();
  for (TControl* control : controls_) control->CreatePeers();
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  ControlInserted(control);
}

void TWinControl::RemoveControl(TControl* control) {
  // Children mostly leave last to first (their owner frees them so), hence the search from the end.
  const auto found = std::find(controls_.rbegin(), controls_.rend(), control);
  if (found != controls_.rend()) controls_.erase(std::next(found).base());
  ControlRemoved(control);
}

void TWinControl::PassFontToChildren() {
  for (TControl* control : controls_) {
    if (control->ParentFont()) control->CopyParentFont();
  }
}

}  // namespace formlib
