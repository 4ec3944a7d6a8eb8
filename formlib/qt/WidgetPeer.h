#pragma once

// WidgetPeer: the native widget of one control. The peer owns its widget, but a parent widget
// deletes its children with it, so the widget is held through a QPointer and deleted only while
// it is alive. The peer refers back to its control through the control's checked handle.
//
// Once attached, the widget shows every aspect of the control's state; Update mirrors an aspect
// the moment the model has changed it. Subclasses override the Apply function of each aspect
// their widget shows differently from a plain widget. A windowed control's client widget paints
// the control's graphic children (GraphicChildren).

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "GraphicChildren.h"
#include "MouseEventFilter.h"
#include "controls/Control.h"
#include "core/ControlPeer.h"

class QAbstractButton;

namespace formlib::qt {

class WidgetPeer : public ControlPeer {
 public:
  // Takes ownership of `widget`, a widget without a parent yet.
  WidgetPeer(TControl& control, QWidget* widget, MouseEventFilter& mouse, NativeMouse native);
  ~WidgetPeer() override;
  WidgetPeer(const WidgetPeer&) = delete;
  WidgetPeer& operator=(const WidgetPeer&) = delete;

  // Puts the widget into its parent's widget and applies the control's whole state.
  void Attach();

  void Update(ControlAspect aspect) final;
  TPoint ClientOrigin() const override;

  // Shows the cursor of the graphic child under the pointer, or the control's own.
  void UpdateCursor() {
    if (widget_) ApplyCursor();
  }
  // The painter of the graphic children of a windowed control whose widget is its client area;
  // null for other controls.
  GraphicChildren* Graphics() const { return graphics_; }

  // Null once a parent widget has deleted it.
  QWidget* Widget() const { return widget_; }
  // The widget whose top-left corner is the control's client origin; children live in it.
  virtual QWidget* ClientWidget() const { return widget_; }

  // The peer of `control`, when it has one of this backend.
  static WidgetPeer* Of(const TControl* control);
  // The control whose widget `widget` is; null for any other widget, and once the control's
  // peer is gone.
  static TControl* ControlOf(const QWidget* widget);

 protected:
  TControl& Control() const;
  template <typename ControlClass>
  ControlClass& ControlAs() const {
    return static_cast<ControlClass&>(Control());
  }

  // The receiver of the peer's signal connections: they end with the peer, even while its
  // widget waits for deletion.
  QObject* SignalContext() { return signal_context_.get(); }
  // Sends the mouse input of an inner widget (a viewport, a tab bar) to the control as well.
  void ReceiveMouseOf(QWidget* inner, NativeMouse native);
  // The button's `clicked` signal becomes a click of the control. The mouse events of such a
  // button are swallowed, so the signal comes from the keyboard (space) alone.
  void ForwardKeyboardClicks(QAbstractButton* button);

  // The widget of the parent control that this widget lives in; null when there is none.
  QWidget* ParentClientWidget() const;

  virtual void ApplyBounds();
  virtual void ApplyVisible();
  virtual void ApplyText() {}
  virtual void ApplyFont();
  virtual void ApplyColor();
  virtual void ApplyCursor();
  virtual void ApplyParent();
  // The class's own lists and settings; a plain widget shows neither.
  virtual void ApplyContent() {}
  virtual void ApplyState() {}

 private:
  // The font colour and the control's colour share the widget's palette.
  void ApplyPalette();
  // The name and description assistive technology reads for the control.
  void ApplyAccessibleName();
  // The tool tip: the control's hint.
  void ApplyHint();

  ObjectHandle control_;
  QPointer<QWidget> widget_;
  MouseEventFilter& mouse_;
  QPointer<GraphicChildren> graphics_;  // a child object of the client widget
  std::unique_ptr<QObject> signal_context_ = std::make_unique<QObject>();
};

}  // namespace formlib::qt
