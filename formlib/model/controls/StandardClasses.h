#pragma once

// The library's classes that a form description may create, by class name. A new control class
// is registered here, with one line.

#include <span>
#include <string_view>

#include "core/ClassInfo.h"

namespace formlib {

// Every class of the list.
std::span<const TClass> StandardClasses();

// The class named `name` (exact letter case), or null when the library has none.
TClass FindStandardClass(std::string_view name);

}  // namespace formlib
