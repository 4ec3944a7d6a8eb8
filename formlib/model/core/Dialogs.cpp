#include "core/Dialogs.h"

#include "core/Backend.h"

namespace formlib {

void ShowMessage(std::string_view text) { CurrentBackend().ShowMessage(text); }

}  // namespace formlib
