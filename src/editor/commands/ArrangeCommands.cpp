/*
 * Applies an arrange command by reading the selected controls' bounds, having Arranged compute new
 * ones and writing back those that differ.
 */
#include "editor/commands/ArrangeCommands.h"

#include <algorithm>
#include <vector>

#include "editor/context/ChangeEach.h"

using namespace formlib;

bool ArrangeCommands::CanArrange(ArrangeCommand command) {
  const std::vector<TControl*> selected = context_.ActedOn();
  // An empty selection returns here, so front() below has an element.
  if (selected.size() < MinimumControlsFor(command)) return false;
  // Left and Top count from the parent, so bounds under different parents cannot be compared.
  const TWinControl* parent = selected.front()->Parent();
  return std::ranges::all_of(selected,
                             [&](const TControl* control) { return control->Parent() == parent; });
}

void ArrangeCommands::Arrange(ArrangeCommand command) {
  if (!CanArrange(command)) return;
  const std::vector<TControl*> selected = context_.ActedOn();
  std::vector<TBounds> bounds;
  bounds.reserve(selected.size());
  for (const TControl* control : selected) {
    bounds.push_back({control->Left(), control->Top(), control->Width(), control->Height()});
  }
  // FocusComponent is the last of them.
  const std::vector<TBounds> arranged = Arranged(command, bounds, bounds.size() - 1);
  // Steps through the results in selection order: for AlignLeftEdges with lefts 10, 40 and 25, the
  // first two move to 25.
  auto place = arranged.begin();
  ChangeEach(context_, selected, [&](TControl& control) {
    // A control the command leaves where it is (the focused one) keeps its bounds as they are.
    const TBounds current{control.Left(), control.Top(), control.Width(), control.Height()};
    if (*place != current) {
      context_.SetBoundsOf(control, place->left, place->top, place->width, place->height);
    }
    // Advances past unchanged controls too, or the next one would get the wrong bounds.
    ++place;
  });
  context_.PlaceHandles();
}
