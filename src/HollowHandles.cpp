#include "HollowHandles.h"

#include "controls/Control.h"

using namespace formlib;

namespace {

std::unique_ptr<TPanel> MakePanel(TColor color, int size) {
  auto panel = std::make_unique<TPanel>(nullptr);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(color);
  panel->SetDecorative(true);
  panel->SetBounds(0, 0, size, size);
  return panel;
}

}  // namespace

HollowHandles::HollowHandles(const TControl& marked) {
  for (Square& square : squares_) {
    square.border = MakePanel(clBlack, kHandleSize);
    square.inside = MakePanel(clWhite, kHandleSize - 2);
    square.inside->SetLeft(1);
    square.inside->SetTop(1);
    square.inside->SetParent(square.border.get());
  }
  Place(marked);
}

void HollowHandles::Place(const TControl& marked) {
  const auto places = HandlePlaces({marked.Left(), marked.Top(), marked.Width(), marked.Height()});
  for (std::size_t slot = 0; slot < squares_.size(); ++slot) {
    TPanel& border = *squares_[slot].border;
    border.SetBounds(places[slot].x, places[slot].y, kHandleSize, kHandleSize);
    border.SetParent(marked.Parent());
  }
}

std::vector<const TControl*> HollowHandles::Squares() const {
  std::vector<const TControl*> squares;
  for (const Square& square : squares_) squares.push_back(square.border.get());
  return squares;
}
