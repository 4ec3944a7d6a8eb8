/*
 * Draws a tag with FocusComponent's bounds beside it and decides how long the tag stays. Show()
 * does the drawing, and the other two Show methods add a timer each: one holds refreshes back
 * during a frame, the other hides the tag after the last nudge. When there is nothing to show,
 * Show() turns to Hide(), which also stops both timers and drops a refresh that was waiting.
 */
#include "editor/readout/Readout.h"

#include <utility>
#include <vector>

#include "controls/MarkLayer.h"
#include "core/Backend.h"
#include "editor/context/FocusComponent.h"
#include "editor/marks/FormMarks.h"
#include "editor/marks/FormOverlay.h"
#include "editor/marks/MarkShapes.h"
#include "rtl/NumberText.h"

using namespace formlib;

Readout::Readout(EditorContext& context)
    : context_(context),
      timer_(std::make_unique<TTimer>(nullptr)),
      frame_(std::make_unique<TTimer>(nullptr)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(kAfterNudgeMs);
  timer_->SetOnTimer(TNotifyEvent(&Readout::TimerFired, this));
  frame_->SetEnabled(false);
  frame_->SetInterval(kFrameMs);
  frame_->SetOnTimer(TNotifyEvent(&Readout::FrameEnded, this));
}

Readout::~Readout() = default;

void Readout::Show() {
  // FocusComponent, when the selection acts on it: shown, it is the last of them.
  const std::vector<TControl*> acted_on = context_.ActedOn();
  const TControl* control = FocusComponent;
  // ActedOn() leaves out controls that do not show, so another control at the end means
  // FocusComponent itself is not visible.
  if (!control || acted_on.empty() || acted_on.back() != control) return Hide();
  MarkLayer* layer = context_.MarksOver(*control);
  if (!layer) return Hide();
  // marked_form_ remembers one form only, so the tag on the old form has to go before the new form
  // is noted.
  if (layer->Form() != marked_form_.Get()) Hide();
  marked_form_ = layer->Form();
  const TWinControl& form = *layer->Form();
  std::string text = "Left " + IntToStr(control->Left()) + "  Top " + IntToStr(control->Top()) +
                     "  Width " + IntToStr(control->Width()) + "  Height " +
                     IntToStr(control->Height());
  const TSize text_size = CurrentBackend().MeasureText(layer->TagFont(), text);
  Mark tag = TagBeside(BoundsInForm(*control, form), std::move(text), text_size, form.ClientWidth(),
                       form.ClientHeight());
  tag.anchor = control->Handle();
  SetMarks(*layer, MarkGroup::Readout, {std::move(tag)});
}

void Readout::ShowOncePerFrame() {
  if (frame_->Enabled()) {
    frame_behind_ = true;
    return;
  }
  Show();
  // Started after Show(), because Show() may pass through Hide(), which would stop this timer
  // again.
  frame_->SetEnabled(true);
}

void Readout::ShowForAWhile() {
  Show();
  // Each nudge starts the wait afresh: the readout stays while the keys go on.
  timer_->SetEnabled(false);
  timer_->SetEnabled(true);
}

void Readout::Hide() {
  timer_->SetEnabled(false);
  frame_->SetEnabled(false);
  frame_behind_ = false;
  const TWinControl* form = marked_form_;
  marked_form_ = nullptr;
  if (!form) return;
  if (MarkLayer* layer = context_.MarksOver(*form)) ClearMarks(*layer, MarkGroup::Readout);
}

void Readout::FrameEnded(TObject*) {
  frame_->SetEnabled(false);
  // The flag is cleared before the refresh, which starts a new frame. With nothing waiting the
  // timer stays off, and the next move draws at once.
  if (std::exchange(frame_behind_, false)) ShowOncePerFrame();
}

void Readout::TimerFired(TObject*) {
  timer_->SetEnabled(false);
  // A drag that began meanwhile keeps its readout until its release.
  if (!context_.Dragging()) Hide();
}
