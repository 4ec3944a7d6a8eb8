#pragma once

// CheckedPointer<T>: a non-owning pointer to a T (a TObject or a subclass) that reads null once
// the object is destroyed, for a global or a member that can outlive what it points at. It is
// set from and reads as a plain T*.

#include "core/ObjectHandle.h"

namespace formlib {

template <typename T>
class CheckedPointer {
 public:
  CheckedPointer() = default;
  CheckedPointer(T* object) : handle_(object ? object->Handle() : ObjectHandle()) {}

  T* Get() const { return static_cast<T*>(handle_.Get()); }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }

 private:
  ObjectHandle handle_;
};

}  // namespace formlib
