#pragma once

// QtTimerPeer: a TTimer's clock on a QTimer, which fires it through DispatchTimer from the event
// loop.

#include <QTimer>

#include "core/TimerPeer.h"

namespace formlib {
class TTimer;
}  // namespace formlib

namespace formlib::qt {

class QtTimerPeer : public TimerPeer {
 public:
  // Lives inside `timer`, so it never fires a freed one.
  explicit QtTimerPeer(TTimer& timer);

  void Start(int interval_ms) override { clock_.start(interval_ms); }
  void Stop() override { clock_.stop(); }

 private:
  QTimer clock_;
};

}  // namespace formlib::qt
