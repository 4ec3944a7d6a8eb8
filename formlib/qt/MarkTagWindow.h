#pragma once

// MarkTagWindow: a tag of a MarkLayer, drawn opaque in a small widget of its own, so that a change
// of its text or a move repaints the tag and the strip it leaves, not every control beneath it.
// A tag that lies inside its form's client area is a child of the form's client widget, above
// every control and the overlay; one that does not is a frameless window of its own, as a tool tip
// is, so that it can stand beside the form and stay on the screen. It takes neither focus nor the
// mouse.

#include <QFont>
#include <QWidget>

#include "core/Mark.h"

namespace formlib::qt {

class LaidOutTexts;

class MarkTagWindow : public QWidget {
 public:
  enum class Kind { InsideForm, OwnWindow };

  // Inside the form, a child of `parent` (the client widget); as a window of its own, a window over
  // `parent` (the form's window), which deletes it with itself.
  // Its text is laid out through `texts`, where the layer measured it, in `font`.
  MarkTagWindow(QWidget& parent, const QFont& font, LaidOutTexts& texts, Kind kind);

  // Shows `tag` at `place`, in the parent's coordinates inside the form, on the screen as a
  // window of its own; repaints only what changed.
  void ShowTag(const Mark& tag, const QRect& place);
  const Mark& Tag() const { return tag_; }
  Kind Where() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Mark tag_;
  QFont font_;
  LaidOutTexts& texts_;
  Kind kind_;
};

}  // namespace formlib::qt
