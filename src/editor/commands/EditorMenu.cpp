/*
 * Builds a popup menu once and refreshes it at each showing. Each command gets a small heap object
 * that the menu item's handler calls; that object passes the choice on to the arrange commands or
 * to the context. Captions and key texts are set at construction, while the enabled flags are
 * worked out anew just before the menu shows.
 */
#include "editor/commands/EditorMenu.h"

#include "editor/commands/EditingKeys.h"

using namespace formlib;

class EditorMenu::Entry : public TObject {
 public:
  Entry(EditorContext& context, ArrangeCommands& arrange, std::optional<ArrangeCommand> command)
      : context_(context), arrange_(arrange), command_(command) {}

  // The menu item that runs this entry.
  int item = 0;

  // Whether the entry can act now.
  bool Enabled() const { return !command_ || arrange_.CanArrange(*command_); }
  void Run(TObject*) {
    if (command_) {
      arrange_.Arrange(*command_);
    } else {
      // Only turns picking on, whereas its key toggles it.
      context_.SetPicking(true);
    }
  }
  std::string KeyText() const {
    return command_ ? KeyTextOf(*command_) : KeyTextOf(EditingCommand::PickMode);
  }

 private:
  EditorContext& context_;
  ArrangeCommands& arrange_;
  std::optional<ArrangeCommand> command_;
};

EditorMenu::EditorMenu(EditorContext& context, ArrangeCommands& arrange)
    : context_(context), arrange_(arrange), menu_(std::make_unique<TPopupMenu>(nullptr)) {
  using enum ArrangeCommand;
  Add("Pick a Control", std::nullopt);
  menu_->AddSeparator();
  Add("Align Left Edges", AlignLeftEdges);
  Add("Align Right Edges", AlignRightEdges);
  Add("Align Top Edges", AlignTopEdges);
  Add("Align Bottom Edges", AlignBottomEdges);
  Add("Align Centres on a Vertical Line", AlignCentresOnVerticalLine);
  Add("Align Centres on a Horizontal Line", AlignCentresOnHorizontalLine);
  menu_->AddSeparator();
  Add("Make Same Width", MakeSameWidth);
  Add("Make Same Height", MakeSameHeight);
  menu_->AddSeparator();
  Add("Space Evenly Across", DistributeAcross);
  Add("Space Evenly Down", DistributeDown);
}

// Defined here because destroying entries_ needs the complete Entry, which the header only
// declares.
EditorMenu::~EditorMenu() = default;

void EditorMenu::Add(const char* caption, std::optional<ArrangeCommand> command) {
  auto entry = std::make_unique<Entry>(context_, arrange_, command);
  // The handler holds a bare pointer to the entry. It stays good as entries_ grows, since the
  // vector moves the owning pointers and not the entries themselves.
  entry->item = menu_->AddItem(caption, TNotifyEvent(&Entry::Run, entry.get()), entry->KeyText());
  entries_.push_back(std::move(entry));
}

void EditorMenu::Popup(TPoint screen) {
  for (const std::unique_ptr<Entry>& entry : entries_) {
    menu_->Item(entry->item).enabled = entry->Enabled();
  }
  menu_->Popup(screen.x, screen.y);
}
