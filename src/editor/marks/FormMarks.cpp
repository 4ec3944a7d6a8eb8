/*
 * Finds or makes the mark layer of the top-level window a control stands on, and passes a
 * MarkGroup to the layer as its int group. LayerOver drops the layers whose form is gone before it
 * searches.
 */
#include "editor/marks/FormMarks.h"

#include <algorithm>

using namespace formlib;

namespace {

// The top-level control `control` stands on: itself when it has no parent.
TWinControl* TopLevelOf(const TControl& control) {
  TWinControl* top = control.Parent();
  // A control with no parent that is not a TWinControl gives null here, and LayerOver passes that
  // on.
  if (!top) return dynamic_cast<TWinControl*>(const_cast<TControl*>(&control));
  while (top->Parent()) top = top->Parent();
  return top;
}

}  // namespace

MarkLayer* FormMarks::LayerOver(const TControl& control) {
  std::erase_if(layers_, [](const std::unique_ptr<MarkLayer>& layer) { return !layer->Form(); });
  TWinControl* form = TopLevelOf(control);
  if (!form) return nullptr;
  const auto found = std::ranges::find(layers_, form, &MarkLayer::Form);
  if (found != layers_.end()) return found->get();
  // The layer is a heap object, so the returned pointer stays valid when layers_ grows.
  return layers_.emplace_back(std::make_unique<MarkLayer>(*form)).get();
}

void FormMarks::ClearEverywhere(MarkGroup group) {
  for (const std::unique_ptr<MarkLayer>& layer : layers_) ClearMarks(*layer, group);
}

void SetMarks(MarkLayer& layer, MarkGroup group, std::vector<Mark> marks) {
  layer.SetMarks(static_cast<int>(group), std::move(marks));
}

void ClearMarks(MarkLayer& layer, MarkGroup group) { layer.ClearMarks(static_cast<int>(group)); }

const std::vector<Mark>& MarksOf(const MarkLayer& layer, MarkGroup group) {
  return layer.Marks(static_cast<int>(group));
}
