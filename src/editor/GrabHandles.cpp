// The eight grab handles around the selected control, and resizing it by dragging one. A
// handle's name says where it sits: first letter the row (Top, Centre, Bottom), second the
// column (Left, Centre, Right).

#include <algorithm>

#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"
#include "editor/marks/HandlePlaces.h"
#include "rtl/Saturated.h"
#include "runtime/Input.h"

using namespace formlib;

void TModifyConponentForm::CreateGrabHandle(const std::string& name, TCursor cursor) {
  auto* handle = new TPanel(this);
  GrabHandles[static_cast<size_t>(GrabHandleCount)] = handle;
  handle->SetParent(this);
  handle->SetHeight(4);
  handle->SetWidth(4);
  handle->SetColor(clBlack);
  handle->SetBevelOuter(bvNone);
  handle->SetDecorative(true);
  handle->SetCursor(cursor);
  handle->SetName(name);
  handle->SetOnMouseMove(TMouseMoveEvent(&TModifyConponentForm::GrabHandleMouseMove, this));
  handle->SetOnMouseDown(TMouseEvent(&TModifyConponentForm::GrabHandleMouseDown, this));
  handle->SetOnMouseUp(TMouseEvent(&TModifyConponentForm::GrabHandleMouseUp, this));
  ++GrabHandleCount;
}

void TModifyConponentForm::PlaceGrabHandles() {
  if (!FocusComponent) return;
  static constexpr const char* kNames[kHandleCount] = {"TL", "CL", "BL", "TC",
                                                       "BC", "TR", "CR", "BR"};
  const TControl& focus = *FocusComponent;
  const auto places = HandlePlaces({focus.Left(), focus.Top(), focus.Width(), focus.Height()});
  for (std::size_t slot = 0; slot < places.size(); ++slot) {
    PlaceGrabHandle(places[slot].x, places[slot].y, kNames[slot]);
  }
}

void TModifyConponentForm::PlaceGrabHandle(int x, int y, const std::string& name) {
  for (TPanel* handle : GrabHandles) {
    if (!handle || handle->Name() != name) continue;
    handle->SetBounds(x, y, handle->Width(), handle->Height());
    handle->SetParent(FocusComponent->Parent());
    return;
  }
}

void TModifyConponentForm::GrabHandleMouseDown(TObject* Sender, TMouseButton, TShiftState, int,
                                               int) {
  SetCaptureControl(dynamic_cast<TControl*>(Sender));
  HandleDragging = true;
  if (TControl* focus = FocusComponent) tools_->Drag().BeginResize(*focus);
}

// The pointer itself becomes the new edge, snapped to the lines of the siblings while Ctrl is
// held; widths and heights stop at 0, while a top or left edge follows the pointer past the
// opposite one.
void TModifyConponentForm::GrabHandleMouseMove(TObject*, TShiftState Shift, int X, int Y) {
  ActiveGrabHandle = GetCaptureControl();
  if (!ActiveGrabHandle || !HandleDragging || !FocusComponent) return;
  const std::string& name = ActiveGrabHandle->Name();
  if (name.size() != 2) return;
  TControl& target = *FocusComponent;
  DragSession& drag = tools_->Drag();
  // Only the edges this handle moves snap.
  long long pointer_x = 0LL + ActiveGrabHandle->Left() + X;
  long long pointer_y = 0LL + ActiveGrabHandle->Top() + Y;
  if (name[1] != 'C') pointer_x = drag.SnapVerticalEdge(pointer_x, Shift);
  if (name[0] != 'C') pointer_y = drag.SnapHorizontalEdge(pointer_y, Shift);
  if (name[0] == 'T') {
    target.SetHeight(Saturated(std::max(0LL, 0LL + target.Top() + target.Height() - pointer_y)));
    target.SetTop(Saturated(pointer_y));
  }
  if (name[0] == 'B') target.SetHeight(Saturated(std::max(0LL, pointer_y - target.Top())));
  if (name[1] == 'L') {
    target.SetWidth(Saturated(std::max(0LL, 0LL + target.Left() + target.Width() - pointer_x)));
    target.SetLeft(Saturated(pointer_x));
  }
  if (name[1] == 'R') target.SetWidth(Saturated(std::max(0LL, pointer_x - target.Left())));
  drag.Stepped();
}

// Ends the drag and gives up the capture, also after a right- or middle-button drag, so that
// no handle keeps receiving the mouse afterwards.
void TModifyConponentForm::GrabHandleMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  HandleDragging = false;
  tools_->Drag().End();
  SetCaptureControl(nullptr);
}
