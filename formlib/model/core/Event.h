#pragma once

// An event is a re-assignable (method, object) pair: assigning replaces the previous handler, an
// empty event has neither, and two events compare equal when both parts are the same. The object
// is held through a checked handle, so an event bound to a freed object does nothing.

#include "core/Object.h"
#include "core/Types.h"

namespace formlib {

template <typename... Args>
class Event {
 public:
  using Method = void (TObject::*)(Args...);

  Event() = default;
  Event(Method method, TObject* object)
      : method_(method), object_(object ? object->Handle() : ObjectHandle()) {}
  // Binds a method of a class derived from TObject.
  template <typename Receiver>
  Event(void (Receiver::*method)(Args...), Receiver* object)
      : Event(static_cast<Method>(method), object) {}

  explicit operator bool() const { return method_ != nullptr && object_.Get() != nullptr; }
  TObject* Object() const { return object_.Get(); }

  void operator()(Args... args) const {
    if (TObject* object = object_.Get(); object && method_) (object->*method_)(args...);
  }

  friend bool operator==(const Event& a, const Event& b) {
    return a.method_ == b.method_ && a.object_ == b.object_;
  }

 private:
  Method method_ = nullptr;
  ObjectHandle object_;
};

using TNotifyEvent = Event<TObject*>;
using TMouseEvent = Event<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = Event<TObject*, TShiftState, int, int>;
using TCloseEvent = Event<TObject*, TCloseAction&>;
// A key pressed in any window of the program; the handler sets Handled when it took the key.
using TShortCutEvent = Event<TKey, TShiftState, bool&>;

}  // namespace formlib
