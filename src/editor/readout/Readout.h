#pragma once

// Readout: while the user drags FocusComponent or one of its handles, or nudges it from the
// keyboard, a tag beside it shows its bounds as they change ("Left 16  Top 32  Width 41
// Height 16"). After a nudge it stays a second after the last one. The status text is left
// alone. A control the selection does not act on (one that does not show) gets no readout.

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

  explicit Readout(EditorContext& context);
  Readout(const Readout&) = delete;
  Readout& operator=(const Readout&) = delete;
  ~Readout() override;

  void Show();
  // Shows the readout until kAfterNudgeMs after the last call.
  void ShowForAWhile();
  void Hide();

 private:
  void TimerFired(formlib::TObject* Sender);

  EditorContext& context_;
  std::unique_ptr<formlib::TTimer> timer_;
  // The form the readout is drawn over.
  formlib::CheckedPointer<formlib::TWinControl> marked_form_;
};
