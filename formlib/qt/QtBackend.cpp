#include "QtBackend.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <optional>
#include <stdexcept>

#include "AccessibleFactory.h"
#include "Conversions.h"
#include "FontMapping.h"
#include "FormWidgetStyle.h"
#include "InputWindow.h"
#include "MouseEventFilter.h"
#include "PeerFactory.h"
#include "QtMarkLayerPeer.h"
#include "QtPopupMenuPeer.h"
#include "QtTimerPeer.h"
#include "ShortCutFilter.h"
#include "WidgetPeer.h"
#include "WindowSystem.h"
#include "runtime/Application.h"
#include "runtime/Input.h"

namespace formlib::qt {

namespace {

// Boxes carry the program's name, as the executable's base name.
QString BoxTitle() {
  if (!Application) return QCoreApplication::applicationName();
  return QFileInfo(QtText(Application->ExeName())).completeBaseName();
}

}  // namespace

QtBackend::QtBackend()
    : mouse_(std::make_unique<MouseEventFilter>()),
      short_cuts_(std::make_unique<ShortCutFilter>(*mouse_)) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    throw std::logic_error("QtBackend needs a QApplication: create it first");
  }
  // Filters installed later run first: the input window sees a key before the model takes it.
  QCoreApplication::instance()->installEventFilter(short_cuts_.get());
  input_window_ = std::make_unique<InputWindow>();
  // The model decides when the program ends (the main form's Close), not the last window.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // A press whose release another program takes (the pointer grabbed, the program's windows
  // deactivated) ends in the model there and then.
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, mouse_.get(),
                   [](Qt::ApplicationState state) {
                     if (state != Qt::ApplicationActive) DispatchCaptureLost();
                   });
  FormWidgetStyle::Install();
  InstallAccessibleFactory();
}

QtBackend::~QtBackend() {
  SetScreenCursor(crDefault);
  // The widgets of freed controls wait for deletion; the program may not return to an event
  // loop that would delete them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<ControlPeer> QtBackend::CreatePeer(TControl& control) {
  std::unique_ptr<ControlPeer> peer = CreateWidgetPeer(control, *mouse_);
  // The mark layers made before the form had a widget draw from now on.
  if (const auto* widget_peer = dynamic_cast<const WidgetPeer*>(peer.get());
      widget_peer && !control.Parent()) {
    QtMarkLayerPeer::FormPeerCreated(control, *widget_peer);
  }
  return peer;
}

std::unique_ptr<TimerPeer> QtBackend::CreateTimerPeer(TTimer& timer) {
  return std::make_unique<QtTimerPeer>(timer);
}

std::unique_ptr<PopupMenuPeer> QtBackend::CreatePopupMenuPeer(TPopupMenu& menu) {
  return std::make_unique<QtPopupMenuPeer>(menu, *input_window_);
}

std::unique_ptr<MarkLayerPeer> QtBackend::CreateMarkLayerPeer(MarkLayer& layer) {
  return std::make_unique<QtMarkLayerPeer>(layer, laid_out_texts_);
}

TSize QtBackend::MeasureText(const TFont& font, std::string_view text) {
  // Laid out as a label draws it: from the top left, one line per LF, no wrapping. The layout is
  // kept for a tag drawn next; only a carriage return, which QFontMetrics measures as nothing,
  // is measured the old way.
  const QString shown = QtText(text);
  QSize size;
  if (shown.contains(u'\r')) {
    size = QFontMetrics(QtFont(font))
               .boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, shown)
               .size();
  } else {
    size = laid_out_texts_.Of(QtFont(font), shown).BoundingSize();
  }
  return {size.width(), size.height()};
}

void QtBackend::ShowMessage(std::string_view text) { ShowBox(BoxKind::Message, text); }

void QtBackend::ShowError(std::string_view text) { ShowBox(BoxKind::Error, text); }

void QtBackend::ShowBox(BoxKind kind, std::string_view text) {
  if (modal_box_handler_) return modal_box_handler_(kind, text);
  const QMessageBox::Icon icon =
      kind == BoxKind::Message ? QMessageBox::Information : QMessageBox::Critical;
  // Owned by the window the user is working in, the box opens centred over it and stays above
  // it, even above a stay-on-top form.
  QMessageBox box(icon, BoxTitle(), QtText(text), QMessageBox::Ok, input_window_->Current());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtBackend::SetScreenCursor(TCursor cursor) {
  const std::optional<Qt::CursorShape> shape = QtCursorShape(cursor);
  // One override at most on Qt's stack: changed in place, removed for crDefault.
  if (!shape) {
    if (cursor_overridden_) QGuiApplication::restoreOverrideCursor();
    cursor_overridden_ = false;
  } else if (cursor_overridden_) {
    QGuiApplication::changeOverrideCursor(*shape);
  } else {
    QGuiApplication::setOverrideCursor(*shape);
    cursor_overridden_ = true;
  }
}

void QtBackend::SetPointerGrab(TControl* grabber) {
  // A Wayland client cannot hold the pointer beyond its windows, nor tell which of its windows
  // lies under a screen point; there each window keeps its own input, and a click elsewhere
  // reaches the program only as the loss of its activation.
  if (OnWayland()) return;
  const WidgetPeer* peer = WidgetPeer::Of(grabber);
  mouse_->SetGrabber(peer ? peer->Widget() : nullptr);
}

void QtBackend::RunMessageLoop() {
  message_loop_running_ = true;
  QApplication::exec();
  message_loop_running_ = false;
}

void QtBackend::QuitMessageLoop() {
  // Outside the loop, exit() would leave Qt's quit flag set, and every modal box shown later
  // would return at once without being seen.
  if (message_loop_running_) QCoreApplication::exit(0);
}

void QtBackend::SetModalBoxHandler(ModalBoxHandler handler) {
  modal_box_handler_ = std::move(handler);
}

}  // namespace formlib::qt
