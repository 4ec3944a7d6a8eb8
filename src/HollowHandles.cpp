/*
 * Marks a control with small two-panel squares, built once by the constructor and moved by each
 * later Place.
 */
#include "HollowHandles.h"

#include "MarkPanel.h"
#include "controls/Control.h"

using namespace formlib;

HollowHandles::HollowHandles(const TControl& marked) {
  for (Square& square : squares_) {
    square.border = MakeMarkPanel(clBlack);
    square.inside = MakeMarkPanel(clWhite);
    // Starting at 1 and two pixels smaller than the border panel, the white leaves one black pixel
    // showing on each side.
    square.inside->SetBounds(1, 1, kHandleSize - 2, kHandleSize - 2);
    square.inside->SetParent(square.border.get());
  }
  Place(marked);
}

void HollowHandles::Place(const TControl& marked) {
  const auto places = HandlePlaces({marked.Left(), marked.Top(), marked.Width(), marked.Height()});
  for (std::size_t slot = 0; slot < squares_.size(); ++slot) {
    TPanel& border = *squares_[slot].border;
    border.SetBounds(places[slot].x, places[slot].y, kHandleSize, kHandleSize);
    // Parenting again at each call keeps the squares beside a control whose parent has changed.
    border.SetParent(marked.Parent());
  }
}

std::vector<const TControl*> HollowHandles::Squares() const {
  std::vector<const TControl*> squares;
  for (const Square& square : squares_) squares.push_back(square.border.get());
  return squares;
}
