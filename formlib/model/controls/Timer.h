#pragma once

// TTimer: a component without a window that runs OnTimer every Interval milliseconds on the GUI
// thread while it is Enabled, its Interval is above 0 and it has a handler. A change of any of
// the three starts the count again from that moment; freeing the timer stops it. Each firing
// enters the model through DispatchTimer (runtime/Input.h), as input does.

#include <memory>

#include "core/Component.h"
#include "core/Event.h"
#include "core/TimerPeer.h"

namespace formlib {

class TTimer : public TComponent {
  FORMLIB_CLASS_INFO

 public:
  using TComponent::TComponent;

  int Interval() const { return interval_; }
  void SetInterval(int interval_ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const TNotifyEvent& OnTimer() const { return on_timer_; }
  void SetOnTimer(TNotifyEvent handler);

 private:
  // Only the input door fires the timer.
  friend class InputDoor;
  void Timer() { on_timer_(this); }
  // Starts the clock afresh while the timer should run, else stops it.
  void Restart();

  int interval_ = 1000;
  bool enabled_ = true;
  TNotifyEvent on_timer_;
  std::unique_ptr<TimerPeer> clock_;  // made when the timer first runs
};

}  // namespace formlib
