/*
 * Passes the shortened text to whichever backend is current.
 */
#include "core/Dialogs.h"

#include "core/Backend.h"
#include "core/BoxText.h"

namespace formlib {

void ShowMessage(std::string_view text) { CurrentBackend().ShowMessage(BoxText(text)); }

}  // namespace formlib
