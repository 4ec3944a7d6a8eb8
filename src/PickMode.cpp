// Picking a control by pointing at it: while pick mode is on, the control under the pointer in
// any shown form is outlined and tagged, and a click selects it as a release over its item in
// the component list does, with the form box and the list following.

#include <algorithm>

#include "ComponentWalk.h"
#include "ModifyConponentForm.h"
#include "core/Backend.h"
#include "core/ClassInfo.h"
#include "core/Screen.h"
#include "rtl/NumberText.h"

using namespace formlib;

namespace {

// Whether the catalogue lists `control`: it has a name and a font, on a named form.
bool IsListed(const TControl& control) {
  const TComponent* form = control.Owner();
  return HasName(control) && form && HasName(*form) && PublishesProperty(control, "Font") &&
         dynamic_cast<const TForm*>(form);
}

std::string PickTagText(const TControl& control) {
  return control.Name() + ": " + control.ClassName() + " at (" + IntToStr(control.Left()) + ", " +
         IntToStr(control.Top()) + "), " + IntToStr(control.Width()) + " x " +
         IntToStr(control.Height());
}

}  // namespace

void TModifyConponentForm::SetPickMode(bool picking) {
  if (picking == picking_) return;
  picking_ = picking;
  pick_target_ = nullptr;
  pick_outline_.Detach();
  pick_tag_.Detach();
  if (picking) {
    EndDrag();
    cursor_before_picking_ = Screen->Cursor();
    Screen->SetCursor(crCross);
    // Held so that a click outside every window of the program is seen, and ends picking.
    CurrentBackend().SetPointerGrab(this);
  } else {
    CurrentBackend().SetPointerGrab(nullptr);
    Screen->SetCursor(cursor_before_picking_);
  }
}

TControl* TModifyConponentForm::PickableAt(TControl& receiver, TPoint point) {
  // The deepest control there, or the nearest container of it that the list has.
  for (TControl* control = &ControlShowingAt(receiver, point); control;
       control = control->Parent()) {
    if (IsListed(*control)) return control;
  }
  return nullptr;
}

void TModifyConponentForm::ShowPickTarget(TControl* target) {
  if (target == pick_target_.Get()) return;
  pick_target_ = target;
  if (!target) {
    pick_outline_.Hide();
    pick_tag_.Hide();
    return;
  }
  pick_outline_.Show(*target);
  pick_tag_.Show(*target, PickTagText(*target));
}

void TModifyConponentForm::MousePreview(TControl& Receiver, MouseAction Action, TMouseButton Button,
                                        TShiftState Shift, TPoint Point, bool& Taken) {
  if (!picking_) {
    if (Action != MouseAction::Up || Button != mbRight) return;
    // The capture and a drag keep their own meaning for a release.
    if (GetCaptureControl() || IsDragging() ||
        !OpensContextMenu(ControlShowingAt(Receiver, Point))) {
      return;
    }
    Taken = true;
    context_menu_.Popup(Receiver.ClientToScreen(Point));
    return;
  }
  // Nothing under the pointer sees the mouse while the user picks.
  Taken = true;
  TControl* target = PickableAt(Receiver, Point);
  ShowPickTarget(target);
  if (Action != MouseAction::Up || Button != mbLeft || !target) return;
  // Ctrl+click gathers several controls and stays in pick mode; a plain click ends it.
  if ((Shift & ssCtrl) == 0) SetPickMode(false);
  Pick(*target, Shift);
}

bool TModifyConponentForm::OpensContextMenu(const TControl& control) const {
  // A selected control's right button drags it; the others here have no use for it.
  if (IsSelected(&control)) return false;
  for (const TControl* place : std::initializer_list<const TControl*>{
           this, GBFontStyle, GBComponentPos, Label1, Label3, Label4, StatusBar1}) {
    if (place == &control) return true;
  }
  return false;
}

void TModifyConponentForm::Pick(TControl& control, TShiftState shift) {
  int index = LBComponentSelect->Items().IndexOfObject(&control);
  if (index < 0) {
    CBFormSelect->SetText(control.Owner()->Name());
    CBFormSelectChange(CBFormSelect);
    index = LBComponentSelect->Items().IndexOfObject(&control);
  }
  if (index < 0) return;
  LBComponentSelect->SetItemIndex(index);
  ScrollListTo(index);
  SelectListed(index, shift);
}

void TModifyConponentForm::ScrollListTo(int index) {
  const int item_height = LBComponentSelect->ItemHeight();
  const int rows =
      item_height > 0 ? std::max(1, LBComponentSelect->ClientHeight() / item_height) : 1;
  const int top = LBComponentSelect->TopIndex();
  if (index < top) LBComponentSelect->SetTopIndex(index);
  if (index >= top + rows) LBComponentSelect->SetTopIndex(index - rows + 1);
}
