#pragma once

// GraphicPeer: the peer of a graphic control (a label, a speed button), which has no widget of
// its own. The peer of its parent paints it, in child order, over the parent's own drawing (see
// GraphicChildren); this peer draws the control when asked and, when the model changes it,
// repaints its old and its new rectangle in the parent's widget, nothing more.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "AccessibleGraphic.h"
#include "controls/Control.h"
#include "core/ControlPeer.h"
#include "core/ObjectHandle.h"

class QAccessibleInterface;
class QPainter;

namespace formlib::qt {

class GraphicPeer : public ControlPeer {
 public:
  // What a paint drew: the control's rectangle in its parent's client widget, and its caption
  // with the font and the colour it was drawn in.
  struct Drawn {
    QRect bounds;
    QFont font;
    QString text;
    QColor text_colour;
  };

  explicit GraphicPeer(TControl& control);
  ~GraphicPeer() override;
  GraphicPeer(const GraphicPeer&) = delete;
  GraphicPeer& operator=(const GraphicPeer&) = delete;

  void Update(ControlAspect aspect) override;
  TPoint ClientOrigin() const override;

  // Draws the control at its bounds in its parent's client coordinates, clipped to them.
  // `under_pointer`: the mouse is over the control.
  void Paint(QPainter& painter, bool under_pointer);
  // What the last paint drew.
  const Drawn& LastDrawn() const { return drawn_; }

  // The rectangle the control covers in its parent's client widget.
  QRect Bounds() const;
  // The widget the control was last shown in; null for none.
  QWidget* Host() const { return host_; }
  // What assistive technology sees of the control, as a child of that widget's interface.
  QAccessibleInterface* Accessible() { return accessible_.Interface(); }

  // The peer of `control`, when it is a graphic control of this backend.
  static GraphicPeer* Of(const TControl* control);

  TControl& Control() const;
  // The rectangle it was last shown at in its host; empty while hidden or without a host.
  const QRect& ShownBounds() const { return shown_; }

 protected:
  template <typename ControlClass>
  ControlClass& ControlAs() const {
    return static_cast<ControlClass&>(Control());
  }
  // Draws the control's face inside `drawn.bounds` (the painter is clipped to them) and fills
  // in the rest of `drawn`.
  virtual void PaintFace(QPainter& painter, Drawn& drawn, bool under_pointer) const = 0;

 private:
  // Repaints what the control covered and what it covers now, and lists it there.
  void Repaint();

  ObjectHandle control_;
  QPointer<QWidget> host_;  // where the control was last shown
  QRect shown_;             // and its rectangle there; empty while hidden
  Drawn drawn_;
  // Last, so that it goes first and can still read where the control was shown.
  AccessibleGraphic accessible_{*this};
};

}  // namespace formlib::qt
