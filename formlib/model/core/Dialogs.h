#pragma once

#include <string_view>

namespace formlib {

// Shows `text` in a modal message box, shortened as BoxText does, and returns when the user has
// closed it.
void ShowMessage(std::string_view text);

}  // namespace formlib
