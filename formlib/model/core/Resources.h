#pragma once

// Named binary resources (the pictures a form description refers to). The program registers
// where they come from once at start-up; the library reads them by file name.

#include <optional>
#include <string_view>

namespace formlib {

using ResourceLookup = std::optional<std::string_view> (*)(std::string_view name);

void SetResourceLookup(ResourceLookup lookup);
// The bytes of resource `name`; throws Exception when there is none.
std::string_view LoadResource(std::string_view name);

}  // namespace formlib
