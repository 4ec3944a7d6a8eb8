#pragma once

// QtBackend: the form library drawn with Qt widgets. Create the QApplication first; the backend
// runs its event loop as the message loop, gives every control a native peer and shows message
// boxes and the application-wide cursor.

#include <functional>
#include <memory>
#include <string_view>

#include "LaidOutTexts.h"
#include "core/Backend.h"

namespace formlib::qt {

class InputWindow;
class MouseEventFilter;
class ShortCutFilter;

enum class BoxKind { Message, Error };

// Receives the modal boxes instead of the screen, for tests that must not block on one.
using ModalBoxHandler = std::function<void(BoxKind kind, std::string_view text)>;

class QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
  std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
  // The menu pops up over the window the user works in, as its transient child.
  std::unique_ptr<PopupMenuPeer> CreatePopupMenuPeer(TPopupMenu& menu) override;
  // An overlay over the form's client widget, and windows for the tags beside it.
  std::unique_ptr<MarkLayerPeer> CreateMarkLayerPeer(MarkLayer& layer) override;
  // With the metrics of the font that draws `font` on screen.
  TSize MeasureText(const TFont& font, std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void SetScreenCursor(TCursor cursor) override;
  void SetPointerGrab(TControl* grabber) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;

  // From now on boxes go to `handler` rather than to the screen; an empty handler shows them
  // again.
  void SetModalBoxHandler(ModalBoxHandler handler);

 private:
  void ShowBox(BoxKind kind, std::string_view text);

  std::unique_ptr<MouseEventFilter> mouse_;
  std::unique_ptr<InputWindow> input_window_;
  std::unique_ptr<ShortCutFilter> short_cuts_;
  // Measured for the mark layers' tags, then drawn by them.
  LaidOutTexts laid_out_texts_;
  ModalBoxHandler modal_box_handler_;
  bool cursor_overridden_ = false;
  bool message_loop_running_ = false;
};

}  // namespace formlib::qt
