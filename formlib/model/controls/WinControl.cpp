#include "controls/WinControl.h"

#include <algorithm>
#include <cstdint>

#include "controls/ControlProperties.h"
#include "rtl/Exception.h"

namespace formlib {

namespace {

// Whether `point` lies in the control's rectangle; in 64 bits, since the model keeps any bounds.
bool Holds(const TControl& control, TPoint point) {
  const std::int64_t x = static_cast<std::int64_t>(point.x) - control.Left();
  const std::int64_t y = static_cast<std::int64_t>(point.y) - control.Top();
  return x >= 0 && y >= 0 && x < control.Width() && y < control.Height();
}

}  // namespace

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

TGraphicControl* TWinControl::GraphicControlAt(TPoint point) const {
  for (auto child = controls_.rbegin(); child != controls_.rend(); ++child) {
    if (!(*child)->Visible() || !Holds(**child, point)) continue;
    if (auto* graphic = dynamic_cast<TGraphicControl*>(*child)) return graphic;
  }
  return nullptr;
}

void TWinControl::CreatePeers() {
  TControl::CreatePeers();
  for (TControl* control : controls_) control->CreatePeers();
}

void TWinControl::ChildInserted(TControl& child) {
  controls_.push_back(&child);
  ControlInserted(&child);
}

void TWinControl::ChildRemoved(TControl& child) {
  // Children mostly leave last to first (their owner frees them so), hence the search from the end.
  const auto found = std::find(controls_.rbegin(), controls_.rend(), &child);
  if (found != controls_.rend()) controls_.erase(std::next(found).base());
  ControlRemoved(&child);
}

void TWinControl::FontChanged() {
  for (TControl* control : controls_) FollowParentFont(*control);
}

}  // namespace formlib
