#pragma once

// The platform's clock behind a TTimer: while started, it fires its timer through DispatchTimer
// (runtime/Input.h) every interval on the GUI thread. Destroying the peer stops it.

namespace formlib {

class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  // Starts the count from now, also when the clock runs already; `interval_ms` is positive.
  virtual void Start(int interval_ms) = 0;
  virtual void Stop() = 0;
};

}  // namespace formlib
