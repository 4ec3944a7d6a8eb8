/*
 * Turns the timer's three settings into a running or stopped clock. Each setter stores its value
 * and, only if it changed, calls Restart, which decides from all three together.
 */
#include "controls/Timer.h"

#include "controls/StandardClasses.h"
#include "core/Backend.h"
#include "core/Published.h"
#include "core/StoreChanged.h"

namespace formlib {

const ClassInfo& TTimer::StaticClassType() {
  static const ClassInfo info(
      "TTimer", &TComponent::StaticClassType(),
      {IntProperty<&TTimer::SetInterval>("Interval"), BoolProperty<&TTimer::SetEnabled>("Enabled"),
       EventProperty<&TTimer::SetOnTimer>("OnTimer")},
      {}, [](TComponent* owner) -> TComponent* { return new TTimer(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TTimer::StaticClassType);

void TTimer::SetInterval(int interval_ms) {
  // Setting the interval it already has leaves the running count alone.
  if (StoreChanged(interval_, interval_ms)) Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (StoreChanged(enabled_, enabled)) Restart();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  if (StoreChanged(on_timer_, std::move(handler))) Restart();
}

void TTimer::Restart() {
  // A new timer is enabled with an interval of 1000, so setting its handler is enough to start it;
  // an interval of 0 or less stops it.
  if (enabled_ && interval_ > 0 && on_timer_) {
    // Made only when first needed, so a timer that never runs does not ask for a backend.
    if (!clock_) clock_ = CurrentBackend().CreateTimerPeer(*this);
    clock_->Start(interval_);
  } else if (clock_) {
    clock_->Stop();
  }
}

}  // namespace formlib
