#pragma once

// The "compare, store" half of every setter whose change must then be reported (to a peer, to
// an OnChange handler): the value is stored only when it differs.

#include <utility>

namespace formlib {

// Stores `value` in `field`; false, and nothing stored, when they were already equal.
template <class T>
bool StoreChanged(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace formlib
