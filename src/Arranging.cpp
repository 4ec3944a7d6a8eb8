// The arrange commands applied to the selected controls: the new bounds come from Arrangement,
// and the whole command is one undo step.

#include <algorithm>
#include <vector>

#include "Arrangement.h"
#include "ModifyConponentForm.h"

using namespace formlib;

bool TModifyConponentForm::CanArrange(ArrangeCommand command) const {
  const std::vector<TControl*> selected = SelectedControls();
  if (selected.size() < MinimumControlsFor(command)) return false;
  const TWinControl* parent = selected.front()->Parent();
  return std::ranges::all_of(selected,
                             [&](const TControl* control) { return control->Parent() == parent; });
}

void TModifyConponentForm::Arrange(ArrangeCommand command) {
  if (!CanArrange(command)) return;
  std::vector<TBounds> bounds;
  for (const TControl* control : Selection()) {
    bounds.push_back({control->Left(), control->Top(), control->Width(), control->Height()});
  }
  // FocusComponent is the last of the selection.
  const std::vector<TBounds> arranged = Arranged(command, bounds, bounds.size() - 1);
  auto place = arranged.begin();
  ChangeSelected([&](TControl& control) {
    control.SetBounds(place->left, place->top, place->width, place->height);
    ++place;
  });
  PlaceAllHandles();
}
