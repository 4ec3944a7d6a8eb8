#pragma once

// TObject is the root of every class of the library: it carries the run-time class information
// and the life token behind checked handles. TPersistent is the root of objects with published
// properties that are not components (fonts, string lists, chart parts).

#include <memory>
#include <string>

#include "core/ObjectHandle.h"

namespace formlib {

class ClassInfo;
using TClass = const ClassInfo*;

// Declares the class-information members of a class; the .cpp defines StaticClassType().
#define FORMLIB_CLASS_INFO                              \
 public:                                                \
  static const ::formlib::ClassInfo& StaticClassType(); \
  ::formlib::TClass ClassType() const override { return &StaticClassType(); }

class TObject {
 public:
  TObject();
  virtual ~TObject();
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  static const ClassInfo& StaticClassType();
  virtual TClass ClassType() const { return &StaticClassType(); }

  const std::string& ClassName() const;
  TClass ClassParent() const;
  bool InheritsFrom(TClass ancestor) const;

  ObjectHandle Handle() const { return ObjectHandle(life_); }

 private:
  std::shared_ptr<TObject*> life_;
};

class TPersistent : public TObject {
  FORMLIB_CLASS_INFO
};

}  // namespace formlib
