#pragma once

// GraphicChildren: the graphic children (labels, speed buttons) of a windowed control, on the
// widget that is its client area. After the widget has painted itself, they are painted over it
// in child order, so that a later child lies on top; only those that meet the exposed region
// are drawn, as the model's index of its graphic children finds them. The pointer's moves over
// the widget and its leaving go to the model's input door, which keeps the graphic child under
// the pointer: the one whose cursor the widget shows and which a speed button draws raised.

#include <QObject>
#include <functional>
#include <vector>

#include "controls/WinControl.h"
#include "core/ObjectHandle.h"

class QPaintEvent;
class QWidget;

namespace formlib::qt {

class GraphicChildren : public QObject {
 public:
  // Watches `client`, the client widget of `container`, from now on. `hover_changed` runs when
  // another graphic child (or none) comes under the pointer.
  GraphicChildren(TWinControl& container, QWidget& client, std::function<void()> hover_changed);

  // The graphic children the last paint drew, in the order it drew them.
  const std::vector<ObjectHandle>& LastPainted() const { return last_painted_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint(QWidget& client, const QPaintEvent& event);
  // Repaints the graphic child that was under the pointer and the one that is now, if they differ.
  void HoverChanged(const TControl* before);

  ObjectHandle container_;
  std::function<void()> hover_changed_;
  std::vector<ObjectHandle> last_painted_;
};

}  // namespace formlib::qt
