#pragma once

// ControlOutline: a coloured frame around a control, drawn over its form while the user points
// at controls to pick one. The frame lies just outside the control, so the control itself stays
// in full view.
//
// Ownership: this object owns the frame's four lines (panels without an owner, so that no form
// lists them and no file ever sees them). They are parented to the form of the control shown
// last and stay there, hidden, until Detach: moving between controls of one form then costs no
// change of the form's children.

#include <array>
#include <memory>

#include "controls/Panel.h"
#include "core/CheckedPointer.h"

class ControlOutline {
 public:
  static constexpr int kThickness = 2;

  ControlOutline();
  ControlOutline(const ControlOutline&) = delete;
  ControlOutline& operator=(const ControlOutline&) = delete;

  // Frames `control` on its form; a control without a parent is not framed.
  void Show(const formlib::TControl& control);
  void Hide();
  // Hides the frame and takes its lines out of the form.
  void Detach();

  bool Showing() const { return lines_.front()->Visible() && lines_.front()->Parent(); }
  // The frame's lines: top, bottom, left, right.
  const formlib::TPanel& Line(int index) const { return *lines_.at(static_cast<size_t>(index)); }

 private:
  std::array<std::unique_ptr<formlib::TPanel>, 4> lines_;
};
