/*
 * Keeps the menu's items in a vector and shows them through a display obtained from the current
 * backend. An item's index is its place in that vector: AddItem and AddSeparator return it, and
 * ItemChosen later receives it to find the handler to run.
 */
#include "controls/PopupMenu.h"

#include "controls/StandardClasses.h"
#include "core/Backend.h"
#include "rtl/Exception.h"

namespace formlib {

const ClassInfo& TPopupMenu::StaticClassType() {
  static const ClassInfo info(
      "TPopupMenu", &TComponent::StaticClassType(), {}, {},
      [](TComponent* owner) -> TComponent* { return new TPopupMenu(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TPopupMenu::StaticClassType);

int TPopupMenu::AddItem(std::string caption, TNotifyEvent on_click, std::string short_cut) {
  items_.push_back({std::move(caption), std::move(short_cut), true, std::move(on_click), false});
  return Count() - 1;
}

int TPopupMenu::AddSeparator() {
  // A separator is stored as enabled, so ItemChosen has to test the separator flag as well as
  // enabled.
  items_.push_back({{}, {}, true, {}, true});
  return Count() - 1;
}

void TPopupMenu::Clear() {
  // The entries the menu shows are gone: choosing one must not run a later item at its index.
  if (display_) display_->Close();
  items_.clear();
}

MenuItem& TPopupMenu::Item(int index) {
  if (index < 0 || index >= Count()) throw EListError::OutOfBounds(index);
  return items_[static_cast<size_t>(index)];
}

void TPopupMenu::Popup(int screen_x, int screen_y) {
  // One display serves every later Popup too, as Clear closes it but keeps it.
  if (!display_) display_ = CurrentBackend().CreatePopupMenuPeer(*this);
  display_->Popup({screen_x, screen_y});
}

void TPopupMenu::ItemChosen(int index) {
  // An index that no longer fits is dropped silently here, while Item throws for one: the choice
  // arrives later than the Popup, and the items may have changed since.
  if (index < 0 || index >= Count()) return;
  const MenuItem& item = items_[static_cast<size_t>(index)];
  if (item.enabled && !item.separator) item.on_click(this);
}

}  // namespace formlib
