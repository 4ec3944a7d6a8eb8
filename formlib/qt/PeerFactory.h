#pragma once

#include <memory>

#include "MouseEventFilter.h"
#include "controls/Control.h"
#include "core/ControlPeer.h"

namespace formlib::qt {

// The attached peer for `control`, chosen by its class; a plain widget for a class without a
// peer of its own, and none for the hint window, which is never shown.
std::unique_ptr<ControlPeer> CreateWidgetPeer(TControl& control, MouseEventFilter& mouse);

}  // namespace formlib::qt
