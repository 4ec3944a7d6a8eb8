/*
 * Simulates timers with a list of running entries and a time that moves only in Advance. Each peer
 * starts and stops its own entry, and its destructor removes it, so a freed timer is not fired.
 */
#include "VirtualClock.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "runtime/Input.h"

namespace formlib::headless {

class VirtualClock::Peer : public TimerPeer {
 public:
  Peer(VirtualClock& clock, TTimer& timer) : clock_(clock), timer_(timer) {}
  ~Peer() override { Stop(); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void Start(int interval_ms) override { clock_.Start(*this, timer_, interval_ms); }
  void Stop() override { clock_.Stop(*this); }

 private:
  VirtualClock& clock_;
  TTimer& timer_;
};

std::unique_ptr<TimerPeer> VirtualClock::CreateTimerPeer(TTimer& timer) {
  return std::make_unique<Peer>(*this, timer);
}

void VirtualClock::Advance(int ms) {
  if (ms < 0) throw std::logic_error("time cannot go back");
  const std::int64_t end = now_ + ms;
  while (Running* next = NextDue(end)) {
    now_ = next->due;
    // Rescheduled before the handler runs, since the handler may change the list and leave next
    // dangling. With an interval of 10, Advance(25) from 0 fires at 10 and 20 and leaves 30 due.
    next->due += next->interval;
    // The handler may free the timer, and with it its entry.
    DispatchTimer(*next->timer);
  }
  now_ = end;
}

void VirtualClock::Start(const Peer& peer, TTimer& timer, int interval_ms) {
  // Keeps one entry per peer: a restart waits a full interval from now and goes behind timers
  // already started for the same moment.
  Stop(peer);
  running_.push_back({&peer, &timer, now_ + interval_ms, interval_ms, starts_++});
}

void VirtualClock::Stop(const Peer& peer) {
  std::erase_if(running_, [&](const Running& running) { return running.peer == &peer; });
}

VirtualClock::Running* VirtualClock::NextDue(std::int64_t end) {
  const auto first = std::ranges::min_element(running_, {}, [](const Running& running) {
    return std::tuple(running.due, running.start_order);
  });
  return first != running_.end() && first->due <= end ? &*first : nullptr;
}

}  // namespace formlib::headless
