#pragma once

// The library's classes that a form description may create, by class name. Each such control
// class registers itself in its own source file, beside its class record:
//
//   static const StandardClassRegistration kRegistration(&TButton::StaticClassType);
//
// formlib_controls is linked whole into everything that uses the model (see CMakeLists.txt), so
// the linker cannot drop a control's object file, and its registration with it, because nothing
// else refers to that class.

#include <span>
#include <string_view>

#include "core/ClassInfo.h"

namespace formlib {

// Adds a class to StandardClasses(); one static instance per class. The class record is built
// when the list is first asked for, not during the program's static initialisation.
class StandardClassRegistration {
 public:
  using ClassRecord = const ClassInfo& (*)();
  explicit StandardClassRegistration(ClassRecord class_record);
};

// Every registered class, by name.
std::span<const TClass> StandardClasses();

// The class named `name` (exact letter case), or null when the library has none.
TClass FindStandardClass(std::string_view name);

}  // namespace formlib
