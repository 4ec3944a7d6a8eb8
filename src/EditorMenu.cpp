/*
 * Builds a popup menu whose items start pick mode or arrange the selected controls. Each item is
 * bound to an Entry that forwards the click to the editor, and Popup asks each entry whether it
 * can act before the menu opens.
 */
#include "EditorMenu.h"

#include <optional>

#include "ModifyConponentForm.h"

using namespace formlib;

class EditorMenu::Entry : public TObject {
 public:
  // An empty command stands for pick mode, which needs no selection and so is always enabled.
  Entry(TModifyConponentForm& editor, std::optional<ArrangeCommand> command)
      : editor_(editor), command_(command) {}

  // The menu item that runs this entry.
  int item = 0;

  // Whether the entry can act now.
  bool Enabled() const { return !command_ || editor_.CanArrange(*command_); }
  void Run(TObject*) {
    if (command_) {
      editor_.Arrange(*command_);
    } else {
      editor_.SetPickMode(true);
    }
  }

 private:
  TModifyConponentForm& editor_;
  std::optional<ArrangeCommand> command_;
};

EditorMenu::EditorMenu(TModifyConponentForm& editor)
    : editor_(editor), menu_(std::make_unique<TPopupMenu>(nullptr)) {
  using enum ArrangeCommand;
  // The shortcut texts repeat the letters of kArrangeKeys in EditingKeys.cpp, so a change to one
  // needs the same change in the other.
  const auto arrange = [&](const char* caption, const char* short_cut, ArrangeCommand command) {
    Add(caption, short_cut, std::make_unique<Entry>(editor_, command));
  };
  Add("Pick a Control", "Ctrl+Shift+C", std::make_unique<Entry>(editor_, std::nullopt));
  menu_->AddSeparator();
  arrange("Align Left Edges", "Ctrl+Shift+L", AlignLeftEdges);
  arrange("Align Right Edges", "Ctrl+Shift+R", AlignRightEdges);
  arrange("Align Top Edges", "Ctrl+Shift+T", AlignTopEdges);
  arrange("Align Bottom Edges", "Ctrl+Shift+B", AlignBottomEdges);
  arrange("Align Centres on a Vertical Line", "Ctrl+Shift+V", AlignCentresOnVerticalLine);
  arrange("Align Centres on a Horizontal Line", "Ctrl+Shift+M", AlignCentresOnHorizontalLine);
  menu_->AddSeparator();
  arrange("Make Same Width", "Ctrl+Shift+W", MakeSameWidth);
  arrange("Make Same Height", "Ctrl+Shift+H", MakeSameHeight);
  menu_->AddSeparator();
  arrange("Space Evenly Across", "Ctrl+Shift+A", DistributeAcross);
  arrange("Space Evenly Down", "Ctrl+Shift+D", DistributeDown);
}

// Defined here, where Entry is a complete type, as destroying the owned entries requires.
EditorMenu::~EditorMenu() = default;

void EditorMenu::Add(const char* caption, const char* short_cut, std::unique_ptr<Entry> entry) {
  // The handler keeps a plain pointer to the entry. It stays good when entries_ grows, because the
  // vector moves the unique_ptrs and not the entries themselves.
  entry->item = menu_->AddItem(caption, TNotifyEvent(&Entry::Run, entry.get()), short_cut);
  entries_.push_back(std::move(entry));
}

void EditorMenu::Popup(TPoint screen) {
  // The selection may have changed since the last opening, so the enabled states are worked out
  // afresh each time.
  for (const std::unique_ptr<Entry>& entry : entries_) {
    menu_->Item(entry->item).enabled = entry->Enabled();
  }
  menu_->Popup(screen.x, screen.y);
}
