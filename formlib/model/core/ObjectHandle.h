#pragma once

// A checked, non-owning reference to a TObject: it reads null once the object is destroyed.
// Events and peers hold these so that nothing ever calls into a freed object.

#include <memory>

namespace formlib {

class TObject;

class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(std::shared_ptr<TObject* const> life) : life_(std::move(life)) {}

  TObject* Get() const { return life_ ? *life_ : nullptr; }
  // Refers to no object at all: not made from one, as against one since destroyed.
  bool Empty() const { return !life_; }
  friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
    return a.Get() == b.Get();
  }

 private:
  std::shared_ptr<TObject* const> life_;
};

}  // namespace formlib
