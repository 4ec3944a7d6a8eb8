#include "HeadlessBackend.h"

#include <stdexcept>
#include <utility>

#include "TextMetric.h"
#include "controls/Font.h"

namespace formlib::headless {

HeadlessBackend& HeadlessBackend::Installed() {
  auto* backend = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
  if (!backend) throw std::logic_error("the installed backend is not the headless backend");
  return *backend;
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreatePeer(TControl&) { return nullptr; }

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
  cursor_history_.push_back(cursor);
}

std::vector<ShownBox> HeadlessBackend::TakeShownBoxes() { return std::exchange(shown_boxes_, {}); }

}  // namespace formlib::headless
