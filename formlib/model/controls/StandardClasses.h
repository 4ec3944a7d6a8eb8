#pragma once

// The library's classes that a form description may create, by class name.

#include <string_view>

#include "core/ClassInfo.h"

namespace formlib {

// The class named `name` (exact letter case), or null when the library has none.
TClass FindStandardClass(std::string_view name);

}  // namespace formlib
