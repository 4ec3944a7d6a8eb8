#pragma once

// GraphicChildren: the graphic children (labels, speed buttons) of a windowed control, on the
// widget that is its client area. After the widget has painted itself, they are painted over it
// in child order, so that a later child lies on top; only those that meet the exposed region
// are drawn, found through an index of where they lie. The mouse over the widget goes to the model
// as the widget's own; the model's dispatch finds the graphic child under the pointer. Here the
// pointer's position picks the child whose cursor the widget shows and which a speed button draws
// raised.

#include <QObject>
#include <functional>
#include <vector>

#include "GraphicIndex.h"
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

  // The graphic child under the pointer; null for none.
  TGraphicControl* UnderPointer() const;
  // Where the graphic children lie; their peers keep it up to date.
  GraphicIndex& Index() { return index_; }
  // The graphic children the last paint drew, in the order it drew them.
  const std::vector<ObjectHandle>& LastPainted() const { return last_painted_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint(QWidget& client, const QPaintEvent& event);
  // The topmost graphic child at `point`, as the model's GraphicControlAt finds it.
  TGraphicControl* TopmostAt(QPoint point) const;
  void Hover(TGraphicControl* control);

  ObjectHandle container_;
  ObjectHandle under_pointer_;
  std::function<void()> hover_changed_;
  std::vector<ObjectHandle> last_painted_;
  GraphicIndex index_;
};

}  // namespace formlib::qt
