#pragma once

// HeadlessBackend: a backend that draws nothing. Controls get no peers (their screen positions
// come from the model's own arithmetic), the message loop returns at once because tests drive
// input themselves through the InputDriver, and whatever a user would have seen (message boxes,
// the screen cursor, the popup menu) is recorded for the test to read. Time stands still until
// the test advances it (AdvanceTime), which fires the timers due.
//
// Text is measured with a fixed metric a test can work out by hand. A font of Size points is
// p = round(Size * 120 / 72) pixels (0 for sizes of 0 or below); every code point is 21/40 of p
// wide, a line of n code points round(n * p * 21 / 40) rounded up, and a line is round(p * 5 / 4)
// high. A text is as wide as its widest line (lines end at LF) and as high as all its lines.
// Name, style and character set do not count. So an 8-point "Label1" is 41 x 16 (p = 13), a
// 12-point one 63 x 25 (p = 20).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VirtualClock.h"
#include "core/Backend.h"

namespace formlib::headless {

enum class BoxKind { Message, Error };

// A modal box the program showed: ShowMessage gives a Message, an exception an Error.
struct ShownBox {
  BoxKind kind;
  std::string text;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

// The popup menu showing, and the screen point it shows at.
struct ShownMenu {
  TPopupMenu* menu;
  TPoint point;
};

class HeadlessBackend : public Backend {
 public:
  // The backend of the running ApplicationScope; throws std::logic_error when that is not a
  // HeadlessBackend.
  static HeadlessBackend& Installed();

  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
  std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
  // Records the menu while it shows.
  std::unique_ptr<PopupMenuPeer> CreatePopupMenuPeer(TPopupMenu& menu) override;
  // Draws no marks: tests read them from the layer.
  std::unique_ptr<MarkLayerPeer> CreateMarkLayerPeer(MarkLayer&) override { return nullptr; }
  TSize MeasureText(const TFont& font, std::string_view text) override;
  // The user closes every box at once.
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void SetScreenCursor(TCursor cursor) override;
  void RunMessageLoop() override {}
  void QuitMessageLoop() override { quit_requested_ = true; }

  // The boxes shown so far, oldest first.
  const std::vector<ShownBox>& ShownBoxes() const { return shown_boxes_; }
  // The boxes shown so far; the record starts empty again.
  std::vector<ShownBox> TakeShownBoxes();

  void SetPointerGrab(TControl* grabber) override { pointer_grabber_ = grabber; }
  // The form holding the pointer; null while the program does not hold it.
  TControl* PointerGrabber() const { return pointer_grabber_; }

  TCursor ScreenCursor() const { return screen_cursor_; }
  // Every cursor the screen was given, oldest first.
  const std::vector<TCursor>& CursorHistory() const { return cursor_history_; }

  bool QuitRequested() const { return quit_requested_; }

  // Lets `ms` milliseconds pass: see VirtualClock::Advance.
  void AdvanceTime(int ms) { clock_.Advance(ms); }
  // The milliseconds that have passed.
  std::int64_t Now() const { return clock_.Now(); }

  // The popup menu showing; null when none shows.
  const ShownMenu* ShownPopupMenu() const { return shown_menu_ ? &*shown_menu_ : nullptr; }
  // Closes the popup menu showing, as the user's choice or dismissal does; for the InputDriver.
  void ClosePopupMenu() { shown_menu_.reset(); }

 private:
  std::vector<ShownBox> shown_boxes_;
  TCursor screen_cursor_ = crDefault;
  TControl* pointer_grabber_ = nullptr;
  std::vector<TCursor> cursor_history_;
  bool quit_requested_ = false;
  VirtualClock clock_;
  std::optional<ShownMenu> shown_menu_;
};

}  // namespace formlib::headless
