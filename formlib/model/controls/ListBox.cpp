/*
 * Publishes the list box's properties, maps points to rows and ties the item list to the peer. The
 * constructor hooks the list's change event, so changes made through Items() reach ItemsChanged.
 */
#include "controls/ListBox.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TListBox::StaticClassType() {
  static const ClassInfo info(
      "TListBox", &TWinControl::StaticClassType(),
      {PublishedColor(), PublishedFont(), PublishedParentFont(),
       IntProperty<&TListBox::SetItemHeight>("ItemHeight"),
       TextProperty<&TWinControl::SetImeName>("ImeName"), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TListBox(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TListBox::StaticClassType);

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetTabStop(true);
  items_.SetOnChange(TNotifyEvent(&TListBox::ItemsChanged, this));
}

int TListBox::ItemAtPos(TPoint point, bool existing) const {
  const bool inside =
      point.x >= 0 && point.y >= 0 && point.x < ClientWidth() && point.y < ClientHeight();
  if (!inside || item_height_ <= 0) return -1;
  // With rows of 16 pixels and top row 3, y = 40 gives 3 + 40 / 16 = 5.
  const int index = top_index_ + point.y / item_height_;
  if (index < items_.Count()) return index;
  return existing ? -1 : items_.Count();
}

void TListBox::ItemsChanged(TObject*) {
  // The old index may now name another item or none, so the selection is dropped before the peer
  // hears of the change.
  item_index_ = -1;
  NotifyPeer(ControlAspect::Content);
}

}  // namespace formlib
