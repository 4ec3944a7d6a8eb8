#pragma once

// TPopupMenu: a context menu. Popup shows its items at a point of the screen and returns at
// once; the item the user chooses later runs its OnClick, with the menu as Sender, through
// DispatchMenuItemChosen (runtime/Input.h). Dismissing the menu runs nothing. The menu shows its
// items as they were at Popup; Clear and freeing the menu close it.

#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/PopupMenuPeer.h"

namespace formlib {

// One entry of a popup menu: a caption, with `short_cut` shown as text at its right (it is no
// key binding), or a separator line, which has neither and cannot be chosen.
struct MenuItem {
  std::string caption;
  std::string short_cut;
  bool enabled = true;
  TNotifyEvent on_click;
  bool separator = false;
};

class TPopupMenu : public TComponent {
  FORMLIB_CLASS_INFO

 public:
  using TComponent::TComponent;

  // Appends an enabled item, or a separator; answers its index.
  int AddItem(std::string caption, TNotifyEvent on_click, std::string short_cut = {});
  int AddSeparator();
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<MenuItem>& Items() const { return items_; }
  // Throws EListError for an index out of range. Changes show at the next Popup.
  MenuItem& Item(int index);

  // Shows the menu with its top-left corner at the screen point (screen_x, screen_y), over the
  // window the user works in.
  void Popup(int screen_x, int screen_y);

 private:
  // Only the input door runs a chosen item.
  friend class InputDoor;
  // Runs the OnClick of item `index`, unless there is no such item or it is disabled or a
  // separator.
  void ItemChosen(int index);

  std::vector<MenuItem> items_;
  std::unique_ptr<PopupMenuPeer> display_;  // made at the first Popup
};

}  // namespace formlib
