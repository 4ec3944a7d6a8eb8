#include "QtTimerPeer.h"

#include "runtime/Input.h"

namespace formlib::qt {

QtTimerPeer::QtTimerPeer(TTimer& timer) {
  // A handler that frees the timer deletes this QTimer while it emits; Qt allows that.
  QObject::connect(&clock_, &QTimer::timeout, [&timer] { DispatchTimer(timer); });
}

}  // namespace formlib::qt
