#pragma once

// VirtualClock: the headless backend's time. It stands still until a test advances it, and then
// fires the timers that fall due on the way, as the event loop would have.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TimerPeer.h"

namespace formlib {
class TTimer;
}  // namespace formlib

namespace formlib::headless {

class VirtualClock {
 public:
  VirtualClock() = default;
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  // A clock for `timer` that runs on this virtual time; it must not outlive this object.
  std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer);

  // Moves the time on by `ms` milliseconds and fires each timer due on the way, through
  // DispatchTimer, in the order of its moments; timers due at the same moment fire in the order
  // they were started. A handler may stop, start or free any timer. A negative `ms` throws
  // std::logic_error.
  void Advance(int ms);
  // Milliseconds since the clock was made.
  std::int64_t Now() const { return now_; }

 private:
  class Peer;
  struct Running {
    const Peer* peer;
    TTimer* timer;
    std::int64_t due;
    int interval;
    std::uint64_t start_order;
  };

  void Start(const Peer& peer, TTimer& timer, int interval_ms);
  void Stop(const Peer& peer);
  // The running timer due first, at `end` at the latest; null for none.
  Running* NextDue(std::int64_t end);

  std::int64_t now_ = 0;
  std::uint64_t starts_ = 0;
  std::vector<Running> running_;
};

}  // namespace formlib::headless
