#pragma once

// The named colours and cursors that form descriptions may use in place of numbers.

#include "core/PropertyValue.h"
#include "core/Types.h"

namespace formlib {

TColor ToColor(const PropertyValue& value);
TCursor ToCursor(const PropertyValue& value);

}  // namespace formlib
