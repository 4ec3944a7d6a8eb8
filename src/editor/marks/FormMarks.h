#pragma once

// FormMarks: the one mark layer of each form the editor draws over, made when a tool first
// draws there. Each tool draws its marks in a group of its own (MarkGroup); the layer paints
// them over the form's controls, takes no input and hides nothing from a hit test.
//
// Ownership: this object owns the layers; a layer whose form was freed is dropped at the next
// look-up.

#include <memory>
#include <vector>

#include "controls/MarkLayer.h"
#include "controls/WinControl.h"

// The tools' groups, in drawing order: a later group is drawn over an earlier one.
enum class MarkGroup {
  Guides,         // the snapping guides of a drag
  HollowHandles,  // the selected controls but FocusComponent
  PickOutline,    // the control under the pointer in pick mode
  PickTag,        // and its name, class and bounds
  Readout,        // FocusComponent's bounds while it moves
};

class FormMarks {
 public:
  FormMarks() = default;
  FormMarks(const FormMarks&) = delete;
  FormMarks& operator=(const FormMarks&) = delete;

  // The layer over the form `control` stands on (the form itself for a form); null for a
  // control on no form.
  formlib::MarkLayer* LayerOver(const formlib::TControl& control);
  // Takes the marks of `group` off every form.
  void ClearEverywhere(MarkGroup group);

 private:
  std::vector<std::unique_ptr<formlib::MarkLayer>> layers_;
};

// A group's marks, as the layer takes them.
void SetMarks(formlib::MarkLayer& layer, MarkGroup group, std::vector<formlib::Mark> marks);
void ClearMarks(formlib::MarkLayer& layer, MarkGroup group);
const std::vector<formlib::Mark>& MarksOf(const formlib::MarkLayer& layer, MarkGroup group);
