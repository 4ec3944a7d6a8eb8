#pragma once

// ShortCutFilter: an application-wide filter that hands every key pressed in a window of the
// program to the model's DispatchShortCut before the focused widget sees it; a key the model
// takes goes no further. A key that has a meaning in the focused widget stays the widget's: a
// text field's editing keys (Ctrl+Z is its own undo, Ctrl+Left moves by a word), and the keys
// that open and close a combo box's list. Pressing or letting go of a modifier key during a
// drag repeats the drag's last move with the new keys.

#include <QObject>

namespace formlib::qt {

class MouseEventFilter;

class ShortCutFilter : public QObject {
  Q_OBJECT

 public:
  explicit ShortCutFilter(MouseEventFilter& mouse) : mouse_(mouse) {}

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MouseEventFilter& mouse_;
};

}  // namespace formlib::qt
