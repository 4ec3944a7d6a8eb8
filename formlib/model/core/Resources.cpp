/*
 * Forwards each resource request to the one lookup function the program registered, and reports a
 * missing lookup and an unknown name with the same Exception.
 */
#include "core/Resources.h"

#include <string>

#include "rtl/Exception.h"

namespace formlib {

namespace {
ResourceLookup resource_lookup = nullptr;
}  // namespace

void SetResourceLookup(ResourceLookup lookup) { resource_lookup = lookup; }

std::string_view LoadResource(std::string_view name) {
  std::optional<std::string_view> bytes = resource_lookup ? resource_lookup(name) : std::nullopt;
  if (!bytes) throw Exception("no resource named " + std::string(name));
  return *bytes;
}

}  // namespace formlib
