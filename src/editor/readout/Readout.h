#pragma once

// Readout: while the user drags FocusComponent or one of its handles, or nudges it from the
// keyboard, a tag beside it shows its bounds as they change ("Left 16  Top 32  Width 41
// Height 16"). After a nudge it stays a second after the last one. The status text is left
// alone. A control the selection does not act on (one that does not show) gets no readout.
// A drag refreshes it at most once a frame: the pointer moves the control more often than a
// screen shows a picture, and laying the tag out and drawing it again at each move cost as much
// as the move itself.

#include <memory>

#include "controls/Timer.h"
#include "controls/WinControl.h"
#include "core/CheckedPointer.h"
#include "core/Object.h"
#include "editor/context/EditorContext.h"

class Readout : public formlib::TObject {
 public:
  // How long the readout stays after the last nudge from the keyboard.
  static constexpr int kAfterNudgeMs = 1000;
  // A frame of a screen showing 60 pictures a second.
  static constexpr int kFrameMs = 16;

  explicit Readout(EditorContext& context);
  Readout(const Readout&) = delete;
  Readout& operator=(const Readout&) = delete;
  ~Readout() override;

  void Show();
  // Shows the readout now, unless it was shown less than kFrameMs ago: then at the end of that
  // frame, with the bounds as they are by then.
  void ShowOncePerFrame();
  // Shows the readout until kAfterNudgeMs after the last call.
  void ShowForAWhile();
  void Hide();

 private:
  void TimerFired(formlib::TObject* Sender);
  void FrameEnded(formlib::TObject* Sender);

  EditorContext& context_;
  std::unique_ptr<formlib::TTimer> timer_;
  // Runs for a frame after each refresh of a drag's readout.
  std::unique_ptr<formlib::TTimer> frame_;
  // A change came during the frame: the readout is refreshed at its end.
  bool frame_behind_ = false;
  // The form the readout is drawn over.
  formlib::CheckedPointer<formlib::TWinControl> marked_form_;
};
