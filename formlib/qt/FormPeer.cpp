#include "FormPeer.h"

#include <QCloseEvent>
#include <algorithm>
#include <functional>
#include <utility>

#include "Conversions.h"
#include "TransientParent.h"
#include "runtime/Input.h"

namespace formlib::qt {

namespace {

// Window positions stay within what the window system can address (16 bits on X11), window
// sizes within what a screen could show, so that a huge value cannot exhaust the memory of
// the window's backing store.
constexpr int kMaxWindowPosition = 32767;
constexpr int kMaxWindowSide = 8192;

class FormWidget : public QWidget {
 public:
  explicit FormWidget(std::function<void()> close_requested)
      : close_requested_(std::move(close_requested)) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    close_requested_();
  }

 private:
  std::function<void()> close_requested_;
};

Qt::WindowFlags WindowFlagsOf(const TForm& form) {
  Qt::WindowFlags flags = Qt::Window;
  if (form.FormStyle() == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  const TBorderIcons icons = form.BorderIcons();
  if ((icons & biMinimize) == 0 || (icons & biMaximize) == 0) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

// Openbox offers to maximise every window the user can resize, whatever the Motif hints Qt
// sets say; a window of fixed size is one that no window manager maximises.
bool HasFixedSize(const TForm& form) { return (form.BorderIcons() & biMaximize) == 0; }

}  // namespace

FormPeer::FormPeer(TForm& form, MouseEventFilter& mouse)
    : WidgetPeer(form, new FormWidget([handle = form.Handle()] {
                   if (auto* closing = static_cast<TForm*>(handle.Get())) {
                     DispatchCloseRequest(*closing);
                   }
                 }),
                 mouse, NativeMouse::Swallowed) {
  applied_flags_ = WindowFlagsOf(form);
  Widget()->setWindowFlags(applied_flags_);
  Widget()->setAutoFillBackground(true);
}

void FormPeer::ApplyBounds() {
  const TForm& form = ControlAs<TForm>();
  Widget()->move(std::clamp(form.Left(), -kMaxWindowPosition, kMaxWindowPosition),
                 std::clamp(form.Top(), -kMaxWindowPosition, kMaxWindowPosition));
  const QSize size(std::clamp(form.ClientWidth(), 0, kMaxWindowSide),
                   std::clamp(form.ClientHeight(), 0, kMaxWindowSide));
  if (HasFixedSize(form)) {
    Widget()->setFixedSize(size);
  } else {
    Widget()->setMinimumSize(0, 0);
    Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Widget()->resize(size);
  }
}

void FormPeer::ApplyVisible() {
  if (Control().Visible()) ApplyTransientParent(*Widget(), ControlAs<TForm>());
  Widget()->setVisible(Control().Visible());
}

void FormPeer::ApplyText() { Widget()->setWindowTitle(QtText(Control().Caption())); }

void FormPeer::ApplyParent() {
  ApplyBounds();
  ApplyVisible();
}

void FormPeer::ApplyState() {
  const Qt::WindowFlags flags = WindowFlagsOf(ControlAs<TForm>());
  // Qt completes the flags it is given, so the peer compares with those it gave.
  if (flags == applied_flags_) return;
  applied_flags_ = flags;
  // New flags make a new native window, hidden.
  Widget()->setWindowFlags(flags);
  ApplyBounds();
  ApplyVisible();
}

}  // namespace formlib::qt
