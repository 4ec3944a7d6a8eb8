/*
 * Follows the pointer, outlines the pickable control under it and turns a left release into a
 * selection. Mouse finds the target through PickableAt, ShowTarget redraws the marks when the
 * target changes, and Set switches the mode, giving back the cursor and the pointer grab it took.
 * target_ and marked_form_ hold what is outlined and on which form, so that ClearMarks can remove
 * the old marks first.
 */
#include "editor/pick/PickMode.h"

#include "controls/MarkLayer.h"
#include "core/Backend.h"
#include "core/Screen.h"
#include "editor/context/ComponentWalk.h"
#include "editor/marks/FormMarks.h"
#include "editor/marks/FormOverlay.h"
#include "editor/marks/MarkShapes.h"
#include "rtl/NumberText.h"

using namespace formlib;

namespace {

// Whether the catalogue lists `control`: it has a name and a font, on a named form.
bool IsListed(const TControl& control) {
  // The owner must itself be a TForm, so a form whose owner is not one cannot be picked.
  const TComponent* form = control.Owner();
  return HasName(control) && form && HasName(*form) && PublishesProperty(control, "Font") &&
         dynamic_cast<const TForm*>(form);
}

}  // namespace

TControl* PickableAt(TControl& receiver, TPoint point) {
  for (TControl* control = &ControlShowingAt(receiver, point); control;
       control = control->Parent()) {
    if (IsListed(*control)) return control;
  }
  return nullptr;
}

std::string PickMode::TagText(const TControl& control) {
  return control.Name() + ": " + control.ClassName() + " at (" + IntToStr(control.Left()) + ", " +
         IntToStr(control.Top()) + "), " + IntToStr(control.Width()) + " x " +
         IntToStr(control.Height());
}

PickMode::PickMode(EditorContext& context) : context_(context) {}

void PickMode::Set(bool on) {
  // Without this, a second Set(true) would save the cross as cursor_before_ and leave it on screen
  // after picking.
  if (on == on_) return;
  on_ = on;
  ClearMarks();
  target_ = nullptr;
  if (on) {
    context_.EndDrag();
    cursor_before_ = Screen->Cursor();
    Screen->SetCursor(crCross);
    // Held so that a click outside every window of the program is seen, and ends picking.
    CurrentBackend().SetPointerGrab(&context_.Editor());
  } else {
    CurrentBackend().SetPointerGrab(nullptr);
    Screen->SetCursor(cursor_before_);
  }
}

void PickMode::Mouse(TControl& receiver, MouseAction action, TMouseButton button, TShiftState shift,
                     TPoint point) {
  TControl* target = PickableAt(receiver, point);
  ShowTarget(target);
  // Moves, presses and other buttons only update the outline.
  if (action != MouseAction::Up || button != mbLeft || !target) return;
  // Ctrl+click gathers several controls and stays in pick mode; a plain click ends it.
  if ((shift & ssCtrl) == 0) Set(false);
  // Set(false) resets target_, but the local `target` still names the control to select.
  context_.SelectAsListed(*target, shift);
}

void PickMode::ShowTarget(TControl* target) {
  if (target == target_.Get()) return;
  // Must run before marked_form_ is overwritten below, or the marks on the previous form would
  // stay there.
  ClearMarks();
  target_ = target;
  if (!target) return;
  MarkLayer* layer = context_.MarksOver(*target);
  if (!layer) return;
  const TWinControl& form = *layer->Form();
  marked_form_ = layer->Form();
  const TBounds bounds = BoundsInForm(*target, form);
  std::string text = TagText(*target);
  const TSize text_size = CurrentBackend().MeasureText(layer->TagFont(), text);
  std::vector<Mark> outline = OutlineMarks(bounds);
  for (Mark& line : outline) line.anchor = target->Handle();
  // `text` is given away here, so its size is measured beforehand.
  Mark tag = TagBeside(bounds, std::move(text), text_size, form.ClientWidth(), form.ClientHeight());
  tag.anchor = target->Handle();
  SetMarks(*layer, MarkGroup::PickOutline, std::move(outline));
  SetMarks(*layer, MarkGroup::PickTag, {std::move(tag)});
}

void PickMode::ClearMarks() {
  const TWinControl* form = marked_form_;
  marked_form_ = nullptr;
  if (!form) return;
  if (MarkLayer* layer = context_.MarksOver(*form)) {
    ::ClearMarks(*layer, MarkGroup::PickOutline);
    ::ClearMarks(*layer, MarkGroup::PickTag);
  }
}
