#pragma once

// TStrings: a list of texts, each with an optional associated object (not owned). Lists that
// pair a name with a component keep the component as the item's object.

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"

namespace formlib {

class TStrings : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Index errors throw EListError "List index out of bounds (%d)".
  const std::string& Strings(int index) const;
  void SetString(int index, std::string text);
  TObject* Objects(int index) const;

  int Add(std::string text) { return AddObject(std::move(text), nullptr); }
  int AddObject(std::string text, TObject* object);
  void Insert(int index, std::string text) { InsertObject(index, std::move(text), nullptr); }
  void InsertObject(int index, std::string text, TObject* object);
  void Delete(int index);
  void Clear();
  void Assign(const TStrings& source);
  void SetItems(std::vector<std::string> texts);
  int IndexOf(std::string_view text) const;
  // The first item whose object is `object`, or -1.
  int IndexOfObject(const TObject* object) const;

  // All lines, each followed by CR LF.
  std::string Text() const;
  // Replaces all lines; lines end at CR, LF or CR LF.
  void SetText(std::string_view text);

  // Runs after every change of the list; between BeginUpdate and the matching EndUpdate it
  // runs once, at the end, so that filling a long list costs one redraw.
  void SetOnChange(TNotifyEvent handler) { on_change_ = std::move(handler); }
  void BeginUpdate() { ++update_depth_; }
  void EndUpdate();

 private:
  struct Item {
    std::string text;
    TObject* object;
  };
  void CheckIndex(int index, int limit) const;
  void Changed();

  std::deque<Item> items_;  // inserting at the top is as cheap as appending
  TNotifyEvent on_change_;
  int update_depth_ = 0;
  bool changed_during_update_ = false;
};

}  // namespace formlib
