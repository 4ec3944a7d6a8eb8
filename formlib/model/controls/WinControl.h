#pragma once

// TWinControl: a control that can parent other controls. It keeps its children (not owned: the
// owner frees them) in the order they were parented.

#include <string>
#include <vector>

#include "controls/Control.h"
#include "controls/GraphicChildIndex.h"

namespace formlib {

class TWinControl : public TControl {
  FORMLIB_CLASS_INFO

 public:
  using TControl::TControl;
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;
  // The topmost visible graphic child whose rectangle holds `point` (in this control's client
  // coordinates): the one that receives the mouse there, since graphic children have no window
  // of their own. Later children lie on top. Null when there is none.
  TGraphicControl* GraphicControlAt(TPoint point) const { return graphics_.TopmostAt(point); }
  // The visible graphic children whose rectangles meet `area`, bottom first: what a paint of
  // `area` draws over this control.
  std::vector<TGraphicControl*> GraphicControlsMeeting(const TBounds& area) const {
    return graphics_.Meeting(area);
  }
  // The same for the area made of `areas`, each child once.
  std::vector<TGraphicControl*> GraphicControlsMeeting(std::span<const TBounds> areas) const {
    return graphics_.Meeting(areas);
  }

  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int tab_order) { tab_order_ = tab_order; }
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop) { tab_stop_ = tab_stop; }
  // The input method to switch on when the control receives the focus.
  const std::string& ImeName() const { return ime_name_; }
  void SetImeName(std::string ime_name) { ime_name_ = std::move(ime_name); }

  void CreatePeers() override;

 protected:
  // Hooks for containers that track particular children (the pages of a page control).
  virtual void ControlInserted(TControl*) {}
  virtual void ControlRemoved(TControl*) {}
  void FontChanged() override;

 private:
  void ChildInserted(TControl& child) final;
  void ChildRemoved(TControl& child) final;
  void ChildPlaced(TControl& child) final { graphics_.Update(child); }

  std::vector<TControl*> controls_;
  GraphicChildIndex graphics_;
  int tab_order_ = -1;
  bool tab_stop_ = false;
  std::string ime_name_;
};

}  // namespace formlib
