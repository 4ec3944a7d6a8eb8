#pragma once

#include <memory>

#include "MouseEventFilter.h"
#include "controls/Control.h"
#include "core/ControlPeer.h"

namespace formlib::qt {

// The attached peer for `control` (a widget's, or for a graphic control one that paints in its
// parent's widget): the peer class registered for the control's class or its
// nearest registered ancestor; none for a class registered without a peer (the hint window,
// which is never shown).
std::unique_ptr<ControlPeer> CreateWidgetPeer(TControl& control, MouseEventFilter& mouse);

}  // namespace formlib::qt
