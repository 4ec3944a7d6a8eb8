/*
 * Draws a frame from four thin panels placed in the coordinates of the form that holds the
 * control. Show positions, parents and reveals them at each call, so it can follow a control from
 * one form to another, while Hide leaves them parented for the next Show.
 */
#include "ControlOutline.h"

#include "FormOverlay.h"
#include "MarkPanel.h"
#include "rtl/Saturated.h"

using namespace formlib;

namespace {

// A blue that stands apart from the magenta of the snapping guides and from a form's grey.
constexpr TColor kOutlineColor = 0xD77800;

}  // namespace

ControlOutline::ControlOutline() {
  for (std::unique_ptr<TPanel>& line : lines_) {
    line = MakeMarkPanel(kOutlineColor);
    line->SetVisible(false);
  }
}

void ControlOutline::Show(const TControl& control) {
  TWinControl* form = FormUnder(control);
  if (!form) return Hide();
  const TBounds inner = BoundsInForm(control, *form);
  const long long left = 0LL + inner.left - kThickness;
  const long long top = 0LL + inner.top - kThickness;
  const long long width = 0LL + inner.width + 2 * kThickness;
  const long long height = 0LL + inner.height + 2 * kThickness;
  // The sums are made in long long and narrowed last, so extreme bounds cannot overflow an int on
  // the way. For a control at left 10 with width 50, left is 8 and width 54, which puts the right
  // line at 60, the first pixel past the control.
  const std::array<TBounds, 4> places{{
      {Saturated(left), Saturated(top), Saturated(width), kThickness},
      {Saturated(left), Saturated(top + height - kThickness), Saturated(width), kThickness},
      {Saturated(left), Saturated(top), kThickness, Saturated(height)},
      {Saturated(left + width - kThickness), Saturated(top), kThickness, Saturated(height)},
  }};
  for (size_t index = 0; index < lines_.size(); ++index) {
    TPanel& line = *lines_[index];
    const TBounds& place = places[index];
    line.SetBounds(place.left, place.top, place.width, place.height);
    line.SetParent(form);
    line.SetVisible(true);
  }
}

void ControlOutline::Hide() {
  for (std::unique_ptr<TPanel>& line : lines_) line->SetVisible(false);
}

void ControlOutline::Detach() {
  for (std::unique_ptr<TPanel>& line : lines_) {
    line->SetVisible(false);
    line->SetParent(nullptr);
  }
}
