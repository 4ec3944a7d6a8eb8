#pragma once

// MarkTagWindow: a tag of a MarkLayer that does not fit inside its form's client area, drawn in a
// small frameless window of its own, as a tool tip is, so that it can stand beside the form and
// stay on the screen. It takes neither focus nor the mouse.

#include <QFont>
#include <QWidget>

#include "core/Mark.h"

namespace formlib::qt {

class MarkTagWindow : public QWidget {
 public:
  // A window over `form_window`, which deletes it with itself.
  MarkTagWindow(QWidget& form_window, const QFont& font);

  // Shows `tag` at `place`, a rectangle on the screen; repaints only what changed.
  void ShowTag(const Mark& tag, const QRect& place);
  const Mark& Tag() const { return tag_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Mark tag_;
  QFont font_;
};

}  // namespace formlib::qt
