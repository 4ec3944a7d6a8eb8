/*
 * Each object creates one shared token holding its own address, and all its handles read through
 * it. Clearing the token on destruction therefore empties them together.
 */
#include "core/Object.h"

#include "core/ClassInfo.h"

namespace formlib {

TObject::TObject() : life_(std::make_shared<TObject*>(this)) {}

// Runs after derived destructors, so handles still return the object during those.
TObject::~TObject() { *life_ = nullptr; }

const ClassInfo& TObject::StaticClassType() {
  static const ClassInfo info("TObject", nullptr, {});
  return info;
}

const std::string& TObject::ClassName() const { return ClassType()->ClassName(); }

TClass TObject::ClassParent() const { return ClassType()->ClassParent(); }

bool TObject::InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }

const ClassInfo& TPersistent::StaticClassType() {
  static const ClassInfo info("TPersistent", &TObject::StaticClassType(), {});
  return info;
}

}  // namespace formlib
