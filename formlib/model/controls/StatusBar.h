#pragma once

#include <string>

#include "controls/WinControl.h"

namespace formlib {

// TStatusBar: a bar along the bottom of a form; with SimplePanel it shows SimpleText across
// its whole width.
class TStatusBar : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  using TWinControl::TWinControl;

  const std::string& SimpleText() const { return simple_text_; }
  void SetSimpleText(std::string text);
  bool SimplePanel() const { return simple_panel_; }
  // Without the simple panel the bar shows no text, so the switch changes the shown text.
  void SetSimplePanel(bool simple_panel) {
    SetDisplayed(simple_panel_, simple_panel, ControlAspect::Text);
  }

 private:
  std::string simple_text_;
  bool simple_panel_ = true;
};

}  // namespace formlib
