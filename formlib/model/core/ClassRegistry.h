#pragma once

// ClassRegistry: one value per registered class record. A look-up walks ClassParent() from the
// class asked for to the nearest registered one, so a class that registers nothing (a program's
// own form class) is served by its nearest registered ancestor.

#include <initializer_list>
#include <unordered_map>

#include "core/ClassInfo.h"

namespace formlib {

template <class Value>
class ClassRegistry {
 public:
  struct Entry {
    TClass type;
    Value value;
  };

  ClassRegistry(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) values_.emplace(entry.type, entry.value);
  }

  // The value of `type` or of its nearest registered ancestor; null when there is none.
  const Value* Find(TClass type) const {
    for (; type; type = type->ClassParent()) {
      const auto found = values_.find(type);
      if (found != values_.end()) return &found->second;
    }
    return nullptr;
  }

 private:
  std::unordered_map<TClass, Value> values_;
};

}  // namespace formlib
