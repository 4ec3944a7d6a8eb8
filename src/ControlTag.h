#pragma once

// ControlTag: a small box of text beside a control, drawn over its form: what the editor shows
// of the control under the pointer while picking, and of the control's bounds while it moves.
//
// Ownership: this object owns the box (a panel without an owner, so that no form lists it and
// no file ever sees it). It is parented to the form of the control shown last and stays there,
// hidden, until Detach.

#include <memory>
#include <string>

#include "controls/Panel.h"

class ControlTag {
 public:
  // Space between the box and the control, and around the text inside the box.
  static constexpr int kGap = 4;
  static constexpr int kPadding = 3;

  ControlTag();
  ControlTag(const ControlTag&) = delete;
  ControlTag& operator=(const ControlTag&) = delete;

  // Shows `text` below `control`, or above it where the form ends, inside the form's client
  // area as far as it fits. A control without a parent gets no tag.
  void Show(const formlib::TControl& control, std::string text);
  void Hide();
  // Hides the box and takes it out of the form.
  void Detach();

  bool Showing() const { return box_->Visible() && box_->Parent(); }
  const formlib::TPanel& Box() const { return *box_; }

 private:
  std::unique_ptr<formlib::TPanel> box_;
};
