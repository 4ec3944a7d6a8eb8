#include "TransientParent.h"

#include <QWindow>

#include "WidgetPeer.h"
#include "WindowSystem.h"
#include "runtime/Application.h"

namespace formlib::qt {

namespace {

QWindow* MainWindowAbove(const TForm& form) {
  const TForm* main = Application ? Application->MainForm() : nullptr;
  if (form.FormStyle() != fsStayOnTop || !main || main == &form) return nullptr;
  const WidgetPeer* peer = WidgetPeer::Of(main);
  return peer && peer->Widget() ? peer->Widget()->windowHandle() : nullptr;
}

}  // namespace

void ApplyTransientParent(QWidget& window, const TForm& form) {
  if (!OnWayland()) return;
  // The compositor learns a window's parent when the window is mapped, so the native window
  // is made now and told its parent before the show.
  window.createWinId();
  window.windowHandle()->setTransientParent(MainWindowAbove(form));
}

}  // namespace formlib::qt
