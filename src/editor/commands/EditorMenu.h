#pragma once

// EditorMenu: the editor's context menu. It offers pick mode and the arrange commands, each
// with its key from the key table shown beside it; an arrange command is enabled only while it
// can act on the selection. The menu and the small objects its entries run through are the
// editor's alone: no form owns them, so neither the catalogue nor any file sees them.

#include <memory>
#include <optional>
#include <vector>

#include "controls/PopupMenu.h"
#include "core/Object.h"
#include "editor/commands/ArrangeCommands.h"
#include "editor/context/EditorContext.h"

class EditorMenu {
 public:
  EditorMenu(EditorContext& context, ArrangeCommands& arrange);
  EditorMenu(const EditorMenu&) = delete;
  EditorMenu& operator=(const EditorMenu&) = delete;
  ~EditorMenu();

  // Shows the menu at the screen point, its entries enabled as the selection allows now.
  void Popup(formlib::TPoint screen);
  const formlib::TPopupMenu& Menu() const { return *menu_; }

 private:
  // What one entry runs: an arrange command, or pick mode for none.
  class Entry;

  void Add(const char* caption, std::optional<ArrangeCommand> command);

  EditorContext& context_;
  ArrangeCommands& arrange_;
  std::unique_ptr<formlib::TPopupMenu> menu_;
  std::vector<std::unique_ptr<Entry>> entries_;
};
