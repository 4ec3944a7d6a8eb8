/*
 * Hands a message text to the current backend, which shows it.
 */
#include "formlib/model/Dialogs.h"

#include "formlib/model/Backend.h"

namespace formlib {

void ShowMessage(std::string_view text) { CurrentBackend().ShowMessage(text); }

}  // namespace formlib
