/*
 * Stands in for a windowing backend by keeping what would have reached the screen in members that
 * a test reads afterwards. Timers run on the virtual clock and text is sized by the fixed metric,
 * so results do not depend on real time or installed fonts. Menu and timer peers hold references
 * into this object, so it must outlive them.
 */
#include "HeadlessBackend.h"

#include <stdexcept>
#include <utility>

#include "TextMetric.h"
#include "controls/Font.h"

namespace formlib::headless {

namespace {

// Shows a popup menu by recording it as the one showing; one menu shows at a time.
class RecordedPopupMenu : public PopupMenuPeer {
 public:
  RecordedPopupMenu(TPopupMenu& menu, std::optional<ShownMenu>& shown)
      : menu_(menu), shown_(shown) {}
  ~RecordedPopupMenu() override { Close(); }
  RecordedPopupMenu(const RecordedPopupMenu&) = delete;
  RecordedPopupMenu& operator=(const RecordedPopupMenu&) = delete;

  void Popup(TPoint screen) override { shown_ = ShownMenu{&menu_, screen}; }
  void Close() override {
    // Another menu may have taken over the record since this one popped up, so closing or
    // destroying this peer clears the record only while it still names its own menu.
    if (shown_ && shown_->menu == &menu_) shown_.reset();
  }

 private:
  TPopupMenu& menu_;
  std::optional<ShownMenu>& shown_;
};

}  // namespace

HeadlessBackend& HeadlessBackend::Installed() {
  // The pointer form of dynamic_cast gives null on a mismatch, which allows the clearer
  // logic_error below instead of std::bad_cast.
  auto* backend = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
  if (!backend) throw std::logic_error("the installed backend is not the headless backend");
  return *backend;
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreatePeer(TControl&) { return nullptr; }

std::unique_ptr<TimerPeer> HeadlessBackend::CreateTimerPeer(TTimer& timer) {
  return clock_.CreateTimerPeer(timer);
}

std::unique_ptr<PopupMenuPeer> HeadlessBackend::CreatePopupMenuPeer(TPopupMenu& menu) {
  return std::make_unique<RecordedPopupMenu>(menu, shown_menu_);
}

TSize HeadlessBackend::MeasureText(const TFont& font, std::string_view text) {
  return MeasureTextWithFixedMetric(font.Size(), text);
}

void HeadlessBackend::ShowMessage(std::string_view text) {
  shown_boxes_.push_back({BoxKind::Message, std::string(text)});
}

void HeadlessBackend::ShowError(std::string_view text) {
  shown_boxes_.push_back({BoxKind::Error, std::string(text)});
}

void HeadlessBackend::SetScreenCursor(TCursor cursor) {
  screen_cursor_ = cursor;
  // Setting the same cursor twice adds two entries; the history is not reduced to changes.
  cursor_history_.push_back(cursor);
}

std::vector<ShownBox> HeadlessBackend::TakeShownBoxes() { return std::exchange(shown_boxes_, {}); }

}  // namespace formlib::headless
