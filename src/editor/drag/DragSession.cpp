#include "editor/drag/DragSession.h"

#include <algorithm>
#include <utility>

#include "rtl/Saturated.h"
#include "runtime/Input.h"

using namespace formlib;

DragSession::DragSession(EditorContext& context) : context_(context), guides_(context) {}

void DragSession::BeginMove(TControl& grabbed, TMouseButton button) {
  std::vector<TControl*> moving = context_.ActedOn();
  if (std::ranges::find(moving, &grabbed) == moving.end()) moving.push_back(&grabbed);
  Begin(grabbed, moving);
  // The window system holds the pointer for a windowed control's press of any button, and the
  // form library does it for the left button of any control; a graphic control's press of the
  // other buttons needs it too.
  if (button != mbLeft && !GetCaptureControl()) {
    SetCaptureControl(&grabbed);
    captured_ = &grabbed;
  }
}

void DragSession::BeginResize(TControl& focus) { Begin(focus, {&focus}); }

void DragSession::Begin(TControl& grabbed, const std::vector<TControl*>& moving) {
  grabbed_ = &grabbed;
  changes_.clear();
  changes_.reserve(moving.size());
  for (TControl* control : moving) changes_.push_back({control, StateOf(*control), {}});
  guides_.Begin(grabbed, moving);
}

// The offset is measured in the grabbed control's own client area, so it is the pointer's
// travel since the last move: the grabbed point stays under the pointer. A snap of the last
// step does not build up, since the offset is measured from where the control stands. The other
// moving controls move by the grabbed one's offset, snap included.
void DragSession::Move(const TObject* sender, long long offset_x, long long offset_y,
                       TShiftState shift) {
  if (!sender || sender != grabbed_.Get()) return;
  TControl& grabbed = *grabbed_;
  const TBounds free{Saturated(grabbed.Left() + offset_x), Saturated(grabbed.Top() + offset_y),
                     grabbed.Width(), grabbed.Height()};
  const TPoint place = guides_.SnapMove(free, IsSnapping(shift));
  const long long shift_x = 0LL + place.x - grabbed.Left();
  const long long shift_y = 0LL + place.y - grabbed.Top();
  grabbed.SetLeft(place.x);
  grabbed.SetTop(place.y);
  for (const ControlChange& change : changes_) {
    TControl* control = change.control;
    if (!control || control == &grabbed) continue;
    control->SetBounds(Saturated(control->Left() + shift_x), Saturated(control->Top() + shift_y),
                       control->Width(), control->Height());
  }
  Stepped();
}

long long DragSession::SnapVerticalEdge(long long x, TShiftState shift) {
  return guides_.SnapVerticalEdge(x, IsSnapping(shift));
}

long long DragSession::SnapHorizontalEdge(long long y, TShiftState shift) {
  return guides_.SnapHorizontalEdge(y, IsSnapping(shift));
}

void DragSession::Stepped() {
  context_.PlaceHandles();
  context_.ShowReadout();
}

void DragSession::End() {
  for (ControlChange& change : changes_) {
    if (TControl* control = change.control) change.after = StateOf(*control);
  }
  context_.Record(std::exchange(changes_, {}));
  grabbed_ = nullptr;
  guides_.End();
  context_.HideReadout();
  if (TControl* captured = captured_; captured && GetCaptureControl() == captured) {
    SetCaptureControl(nullptr);
  }
  captured_ = nullptr;
}
