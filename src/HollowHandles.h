#pragma once

// HollowHandles: the marks of a selected control that is not the focused one. Eight small
// squares, white inside a 1-pixel black border, at the places of the black grab handles. They
// are drawn for the eye alone: no handlers, no cursor, no name.
//
// Ownership: this object owns its squares, panels created without an owner, so that no form
// lists them among its components and neither the catalogue nor the layout and language files
// ever see them. Each square is a black panel with a white panel inside it; the squares are
// parented to the marked control's parent and leave it when this object goes.

#include <array>
#include <memory>
#include <vector>

#include "HandlePlaces.h"
#include "controls/Panel.h"

class HollowHandles {
 public:
  explicit HollowHandles(const formlib::TControl& marked);
  HollowHandles(const HollowHandles&) = delete;
  HollowHandles& operator=(const HollowHandles&) = delete;

  // Puts the squares around `marked`, in its parent.
  void Place(const formlib::TControl& marked);
  // The black squares, which stand in the marked control's parent; the white insides stand in
  // them.
  std::vector<const formlib::TControl*> Squares() const;

 private:
  struct Square {
    std::unique_ptr<formlib::TPanel> border;
    // Declared after the border so that it goes first, while its parent is still there.
    std::unique_ptr<formlib::TPanel> inside;
  };
  std::array<Square, kHandleCount> squares_;
};
