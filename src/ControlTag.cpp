/*
 * Shows a caption in one reused panel near a control. Show measures the text, picks the side of
 * the control, then keeps the box inside the client area; without a form it hides the box instead.
 */
#include "ControlTag.h"

#include <algorithm>

#include "FormOverlay.h"
#include "MarkPanel.h"
#include "core/Backend.h"
#include "rtl/Saturated.h"

using namespace formlib;

namespace {

// The pale yellow of a tooltip.
constexpr TColor kTagColor = 0xE1FFFF;

// `start` moved so that `length` fits in [0, extent) where it can; a box longer than the
// extent starts at 0.
long long Within(long long start, long long length, long long extent) {
  // The outer max has the last word: with length 120 and extent 100 the min gives at most -20,
  // which becomes 0.
  return std::max(0LL, std::min(start, extent - length));
}

}  // namespace

ControlTag::ControlTag() : box_(MakeMarkPanel(kTagColor)) { box_->SetVisible(false); }

void ControlTag::Show(const TControl& control, std::string text) {
  TWinControl* form = FormUnder(control);
  if (!form) return Hide();
  box_->SetParent(form);
  box_->SetCaption(std::move(text));
  const TSize text_size = CurrentBackend().MeasureText(box_->Font(), box_->Caption());
  const long long width = 0LL + text_size.cx + 2 * kPadding;
  const long long height = 0LL + text_size.cy + 2 * kPadding;
  const TBounds place = BoundsInForm(control, *form);
  const long long below = 0LL + place.top + place.height + kGap;
  const long long above = 0LL + place.top - kGap - height;
  // With a client height of 100, a control at top 70 of height 20 and a tag 20 high, below is 94
  // and would end at 114, so above, 46, is taken. If neither side has room, below stays and Within
  // pushes the box up, over the control if need be.
  const long long top = below + height <= form->ClientHeight() || above < 0 ? below : above;
  box_->SetBounds(Saturated(Within(place.left, width, form->ClientWidth())),
                  Saturated(Within(top, height, form->ClientHeight())), Saturated(width),
                  Saturated(height));
  box_->SetVisible(true);
}

void ControlTag::Hide() { box_->SetVisible(false); }

void ControlTag::Detach() {
  box_->SetVisible(false);
  box_->SetParent(nullptr);
}
