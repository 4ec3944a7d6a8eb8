/*
 * Keeps an ordered list of texts with optional object pointers and reports its changes through one
 * handler. Access by index goes through CheckIndex before the list is touched. Changes end in
 * Changed, which fires the handler at once or, inside an update block, only records that a report
 * is due; the outermost EndUpdate then delivers it.
 */
#include "core/Strings.h"

#include <algorithm>

#include "core/ClassInfo.h"
#include "rtl/Exception.h"

namespace formlib {

const ClassInfo& TStrings::StaticClassType() {
  static const ClassInfo info("TStrings", &TPersistent::StaticClassType(), {});
  return info;
}

// `limit` is exclusive. InsertObject passes Count() + 1, so an index equal to Count() is accepted
// there and appends.
void TStrings::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) throw EListError::OutOfBounds(index);
}

const std::string& TStrings::Strings(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)].text;
}

void TStrings::SetString(int index, std::string text) {
  CheckIndex(index, Count());
  items_[static_cast<size_t>(index)].text = std::move(text);
  Changed();
}

int TStrings::IndexOfObject(const TObject* object) const {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [&](const Item& item) { return item.object == object; });
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

TObject* TStrings::Objects(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)].object;
}

int TStrings::AddObject(std::string text, TObject* object) {
  items_.push_back({std::move(text), object});
  Changed();
  return Count() - 1;
}

void TStrings::InsertObject(int index, std::string text, TObject* object) {
  CheckIndex(index, Count() + 1);
  items_.insert(items_.begin() + index, {std::move(text), object});
  Changed();
}

void TStrings::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
  Changed();
}

void TStrings::Clear() {
  // Clearing an empty list is not reported as a change.
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TStrings::Assign(const TStrings& source) {
  items_ = source.items_;
  Changed();
}

void TStrings::SetItems(std::vector<std::string> texts) {
  items_.clear();
  for (std::string& text : texts) items_.push_back({std::move(text), nullptr});
  Changed();
}

int TStrings::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].text == text) return static_cast<int>(i);
  }
  return -1;
}

std::string TStrings::Text() const {
  std::string text;
  for (const Item& item : items_) text += item.text + "\r\n";
  return text;
}

void TStrings::SetText(std::string_view text) {
  items_.clear();
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    items_.push_back({std::string(text.substr(0, end)), nullptr});
    // The rest had no line break, so it was the last line. A break at the very end adds no empty
    // item: "a\r\nb" and "a\r\nb\r\n" both give "a" and "b".
    if (end == std::string_view::npos) break;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  Changed();
}

void TStrings::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, and inner ends of nested blocks only lower the
  // depth.
  if (update_depth_ == 0 || --update_depth_ > 0) return;
  if (changed_during_update_) {
    // Cleared before the handler runs, so that an update block inside the handler does not report
    // this same change again.
    changed_during_update_ = false;
    on_change_(this);
  }
}

void TStrings::Changed() {
  if (update_depth_ > 0) {
    changed_during_update_ = true;
    return;
  }
  on_change_(this);
}

}  // namespace formlib
