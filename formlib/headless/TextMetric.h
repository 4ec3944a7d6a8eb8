#pragma once

// The headless backend's fixed text metric (see HeadlessBackend.h).

#include <string_view>

#include "core/Types.h"

namespace formlib::headless {

TSize MeasureTextWithFixedMetric(int font_size, std::string_view text);

}  // namespace formlib::headless
