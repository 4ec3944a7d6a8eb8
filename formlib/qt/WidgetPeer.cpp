#include "WidgetPeer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <optional>

#include "AccessibleName.h"
#include "Conversions.h"
#include "FontMapping.h"
#include "controls/WinControl.h"
#include "runtime/Input.h"

namespace formlib::qt {

namespace {

// The widget's own note of its control, which goes with the widget.
constexpr char kControlProperty[] = "formlib_control";

}  // namespace

WidgetPeer::WidgetPeer(TControl& control, QWidget* widget, MouseEventFilter& mouse,
                       NativeMouse native)
    : control_(control.Handle()), widget_(widget), mouse_(mouse) {
  mouse_.Register(widget, control_, native);
  widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
}

WidgetPeer::~WidgetPeer() {
  // No signal may reach the half-destroyed peer.
  signal_context_.reset();
  delete graphics_;
  if (!widget_) return;
  widget_->setProperty(kControlProperty, QVariant());
  // The control may be freed by a handler of an event the widget is still receiving, so Qt
  // deletes the widget once that event is done.
  widget_->hide();
  widget_->deleteLater();
}

void WidgetPeer::Attach() {
  // Not on a scroll area's viewport, whose paint events its scroll area must filter first.
  auto* container = dynamic_cast<TWinControl*>(&Control());
  if (container && ClientWidget() == widget_) {
    graphics_ = new GraphicChildren(*container, *widget_, [this] { UpdateCursor(); });
  }
  ApplyFont();
  ApplyColor();
  ApplyCursor();
  ApplyHint();
  ApplyText();
  ApplyAccessibleName();
  ApplyContent();
  ApplyParent();
  ApplyState();
}

void WidgetPeer::Update(ControlAspect aspect) {
  if (!widget_) return;
  // A chart's title is part of its content; a control that becomes a decoration loses its name.
  if (aspect == ControlAspect::Text || aspect == ControlAspect::Content ||
      aspect == ControlAspect::State) {
    ApplyAccessibleName();
  }
  switch (aspect) {
    case ControlAspect::Bounds:
      return ApplyBounds();
    case ControlAspect::Visible:
      return ApplyVisible();
    case ControlAspect::Text:
      return ApplyText();
    case ControlAspect::Font:
      return ApplyFont();
    case ControlAspect::Color:
      return ApplyColor();
    case ControlAspect::Cursor:
      return ApplyCursor();
    case ControlAspect::Hint:
      return ApplyHint();
    case ControlAspect::Parent:
      return ApplyParent();
    case ControlAspect::Content:
      return ApplyContent();
    case ControlAspect::State:
      return ApplyState();
  }
}

TPoint WidgetPeer::ClientOrigin() const {
  if (const QWidget* client = ClientWidget()) {
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
  }
  // The widget went with its parent's: the model's own arithmetic.
  return Control().CornerOnScreen();
}

WidgetPeer* WidgetPeer::Of(const TControl* control) {
  return control ? dynamic_cast<WidgetPeer*>(control->Peer()) : nullptr;
}

TControl* WidgetPeer::ControlOf(const QWidget* widget) {
  return widget ? static_cast<TControl*>(widget->property(kControlProperty).value<void*>())
                : nullptr;
}

TControl& WidgetPeer::Control() const {
  // A control destroys its peer, so the handle is valid for as long as the peer lives.
  return *static_cast<TControl*>(control_.Get());
}

void WidgetPeer::ReceiveMouseOf(QWidget* inner, NativeMouse native) {
  mouse_.Register(inner, control_, native);
}

void WidgetPeer::ForwardKeyboardClicks(QAbstractButton* button) {
  QObject::connect(button, &QAbstractButton::clicked, SignalContext(), [this] {
    const ObjectHandle control = control_;
    DispatchClick(Control());
    // A checkable button has toggled itself; the model decides whether it is checked. The
    // peer is gone if a handler freed the control.
    if (control.Get()) Update(ControlAspect::State);
  });
}

QWidget* WidgetPeer::ParentClientWidget() const {
  const WidgetPeer* parent = Of(Control().Parent());
  return parent ? parent->ClientWidget() : nullptr;
}

void WidgetPeer::ApplyBounds() {
  const TControl& control = Control();
  widget_->setGeometry(QtBounds(control.Left(), control.Top(), control.Width(), control.Height()));
}

void WidgetPeer::ApplyVisible() {
  // A widget without a parent would be a window of its own.
  widget_->setVisible(Control().Visible() && widget_->parentWidget());
}

void WidgetPeer::ApplyFont() {
  widget_->setFont(QtFont(Control().Font()));
  ApplyPalette();
}

void WidgetPeer::ApplyColor() { ApplyPalette(); }

void WidgetPeer::ApplyCursor() {
  // A graphic child under the pointer shows its cursor, unless it has none of its own.
  const TCursor cursor = CursorOver(Control());
  if (const std::optional<Qt::CursorShape> shape = QtCursorShape(cursor)) {
    widget_->setCursor(*shape);
  } else {
    widget_->unsetCursor();
  }
}

void WidgetPeer::ApplyParent() {
  QWidget* host = ParentClientWidget();
  // Setting a parent hides the widget; ApplyVisible shows it again.
  if (widget_->parentWidget() != host) widget_->setParent(host);
  ApplyBounds();
  ApplyVisible();
}

void WidgetPeer::ApplyHint() { widget_->setToolTip(QtText(Control().Hint())); }

void WidgetPeer::ApplyAccessibleName() {
  // Qt announces every change of these to assistive technology, so only real changes are made.
  // A decoration is not announced at all.
  const bool decorative = Control().Decorative();
  const QString name = decorative ? QString() : AccessibleName(Control());
  if (widget_->accessibleName() != name) widget_->setAccessibleName(name);
  const QString description = decorative ? QString() : AccessibleDescription(Control());
  if (widget_->accessibleDescription() != description) {
    widget_->setAccessibleDescription(description);
  }
}

void WidgetPeer::ApplyPalette() {
  QPalette palette;
  SetControlColours(palette, QApplication::palette(widget_), Control().Font().Color(),
                    Control().Color());
  widget_->setPalette(palette);
}

}  // namespace formlib::qt
