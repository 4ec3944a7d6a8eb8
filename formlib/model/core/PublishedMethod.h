#pragma once

// Published methods: a form class declares each event handler its description may name once,
//
//   class TForm1 : public formlib::TForm {
//     FORMLIB_CLASS_INFO
//     FORMLIB_PUBLISHED_METHODS(TForm1)
//    public:
//     FORMLIB_METHOD(Button1Click, formlib::TObject* Sender);
//   };
//
// and passes &PublishedMethods() to its ClassInfo, so that `OnClick = Button1Click` in the
// description finds the handler by name. The method's body is defined as usual in the .cpp.

#include <string>
#include <utility>

#include "core/ClassInfo.h"

namespace formlib {

class TObject;

// A published method of a class derived from TObject, for its ClassInfo.
template <typename Receiver, typename... Args>
MethodInfo PublishMethod(std::string name, void (Receiver::*method)(Args...)) {
  return MethodInfo{std::move(name), static_cast<void (TObject::*)(Args...)>(method)};
}

// The method table of `Class`, filled by its FORMLIB_METHOD lines as the program starts.
template <typename Class>
MethodTable& DeclaredMethods() {
  static MethodTable methods;
  return methods;
}

// Adds a method record to its class's table; one static instance per method.
struct MethodRegistration {
  MethodRegistration(MethodTable& table, MethodInfo method) { table.push_back(std::move(method)); }
};

// Names the class whose methods the FORMLIB_METHOD lines below it publish.
#define FORMLIB_PUBLISHED_METHODS(Class)                    \
 private:                                                   \
  using MethodOwner = Class;                                \
                                                            \
 public:                                                    \
  static const ::formlib::MethodTable& PublishedMethods() { \
    return ::formlib::DeclaredMethods<Class>();             \
  }

// Declares the method `void Name(parameters...)` and publishes it under its own name.
#define FORMLIB_METHOD(Name, ...)                                                                  \
  void Name(__VA_ARGS__);                                                                          \
  static inline const ::formlib::MethodRegistration formlib_method_##Name##_ {                     \
    ::formlib::DeclaredMethods<MethodOwner>(), ::formlib::PublishMethod(#Name, &MethodOwner::Name) \
  }

}  // namespace formlib
