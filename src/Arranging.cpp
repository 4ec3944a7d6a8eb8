// The arrange commands applied to the selected controls: the new bounds come from Arrangement,
// and the whole command is one undo step.

#include <algorithm>
#include <utility>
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
  std::vector<ControlChange> changes = ChangesAhead(Selection());
  std::vector<TBounds> bounds;
  bounds.reserve(changes.size());
  for (const ControlChange& change : changes) bounds.push_back(change.before.bounds);
  // FocusComponent is the last of the selection.
  const std::vector<TBounds> arranged = Arranged(command, bounds, bounds.size() - 1);
  for (std::size_t index = 0; index < changes.size(); ++index) {
    const TBounds& place = arranged[index];
    changes[index].control->SetBounds(place.left, place.top, place.width, place.height);
  }
  RecordChanges(std::move(changes));
  PlaceAllHandles();
}
