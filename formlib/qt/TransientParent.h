#pragma once

// TransientParent: how a stay-on-top form keeps above the main form where the window system
// does not let it keep above everything. On X11 the window manager honours
// Qt::WindowStaysOnTopHint. A Wayland client can neither stack its windows above other
// programs' windows nor place them, so there a stay-on-top form becomes the transient child of
// the main form, which the compositor keeps above its parent.

#include <QWidget>

#include "controls/Form.h"

namespace formlib::qt {

// Gives `window`, the native window of `form`, its transient parent before it is shown: on
// Wayland the main form's window for a stay-on-top form other than the main form, else none.
// Elsewhere the window is left as it is.
void ApplyTransientParent(QWidget& window, const TForm& form);

}  // namespace formlib::qt
