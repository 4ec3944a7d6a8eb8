#pragma once

// What the model needs from the platform that draws it: peers for controls, timers, popup menus
// and mark layers, modal message boxes, the application-wide cursor and the message loop. The Qt
// backend draws real widgets; the headless backend draws nothing and records what a user would have
// seen.

#include <memory>
#include <string_view>

#include "core/ControlPeer.h"
#include "core/MarkLayerPeer.h"
#include "core/PopupMenuPeer.h"
#include "core/TimerPeer.h"
#include "core/Types.h"

namespace formlib {

class MarkLayer;
class TControl;
class TFont;
class TPopupMenu;
class TTimer;

class Backend {
 public:
  virtual ~Backend() = default;

  // A peer for `control`, or null when the backend draws nothing.
  virtual std::unique_ptr<ControlPeer> CreatePeer(TControl& control) = 0;
  // The clock of `timer` and the display of `menu`; each lives no longer than its component.
  virtual std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) = 0;
  virtual std::unique_ptr<PopupMenuPeer> CreatePopupMenuPeer(TPopupMenu& menu) = 0;
  // What draws `layer` over its form, or null when the backend draws nothing; it lives no longer
  // than the layer, but may outlive the form.
  virtual std::unique_ptr<MarkLayerPeer> CreateMarkLayerPeer(MarkLayer& layer) = 0;
  // The width and height `text` takes drawn in `font`; every line of a text of several lines
  // (ended by LF) counts, and an empty text is one empty line.
  virtual TSize MeasureText(const TFont& font, std::string_view text) = 0;
  // Modal boxes: they return when the user has closed them.
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void ShowError(std::string_view text) = 0;
  virtual void SetScreenCursor(TCursor cursor) = 0;
  // While a grabber is set the program holds the pointer: every mouse input, also over other
  // programs' windows, comes to the program and goes to the control under the pointer, and a
  // press outside the program's windows ends as DispatchCaptureLost. `grabber`, a shown form,
  // is the window that holds it; null gives the pointer back.
  virtual void SetPointerGrab(TControl* grabber) = 0;
  // Dispatches input until QuitMessageLoop.
  virtual void RunMessageLoop() = 0;
  virtual void QuitMessageLoop() = 0;
};

// The backend in use; set by ApplicationScope. CurrentBackend throws std::logic_error while
// none is installed.
Backend& CurrentBackend();
void SetCurrentBackend(Backend* backend);

}  // namespace formlib
