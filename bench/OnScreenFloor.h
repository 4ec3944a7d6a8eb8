#pragma once

// OnScreenFloor: what plain Qt does for the same input as the program: a plain QWidget window
// the size of Form1's client area holding plain widgets (QLabel, QPushButton) at the places of
// the program's controls that a case moves, and nothing else. A drag on the window (the same
// press and moves as on Form1, through Qt's delivery) moves every one of them by the pointer's
// way with move(); Ctrl+Z moves them back by the last drag's way, Ctrl+Y or Ctrl+Shift+Z
// forward again. The widgets let the mouse through to the window.

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <vector>

#include "ScreenInput.h"

class OnScreenFloor : public QWidget {
 public:
  // A window of `size` at `place` on the screen, in `font`.
  OnScreenFloor(QSize size, QPoint place, const QFont& font) {
    setFont(font);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(QRect(place, size));
  }

  void AddLabel(QRect bounds, const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setAutoFillBackground(true);
    Place(label, bounds);
  }
  void AddButton(QRect bounds, const QString& caption) {
    Place(new QPushButton(caption, this), bounds);
  }

  // Shows the window and waits until the server shows it.
  void ShowOnScreen() {
    show();
    if (!windowHandle()) throw std::runtime_error("the floor's window has no native window");
    screen_input::WaitExposed(*windowHandle());
  }
  QWindow& Window() const { return *windowHandle(); }

  // Where the widget of `index`, in the order added, stands now.
  QRect PlaceOf(int index) const { return moved_.at(static_cast<size_t>(index))->geometry(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pointer_ = event->globalPosition().toPoint();
    drag_way_ = {};
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint now = event->globalPosition().toPoint();
    MoveAll(now - pointer_);
    drag_way_ += now - pointer_;
    pointer_ = now;
  }
  void mouseReleaseEvent(QMouseEvent*) override { last_drag_way_ = drag_way_; }
  // The window keeps its undo and redo keys, as a widget with its own shortcuts does (the
  // program's application-wide key handler leaves such keys to the focused widget).
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride &&
        UndoWayOf(*static_cast<QKeyEvent*>(event)) != 0) {
      event->accept();
      return true;
    }
    return QWidget::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (const int way = UndoWayOf(*event)) {
      MoveAll(last_drag_way_ * way);
    } else {
      QWidget::keyPressEvent(event);
    }
  }

 private:
  void Place(QWidget* widget, QRect bounds) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setGeometry(bounds);
    moved_.push_back(widget);
  }
  // -1 for undo, 1 for redo, else 0.
  static int UndoWayOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (event.key() == Qt::Key_Z && keys == Qt::ControlModifier) return -1;
    const bool redo =
        (event.key() == Qt::Key_Y && keys == Qt::ControlModifier) ||
        (event.key() == Qt::Key_Z && keys == (Qt::ControlModifier | Qt::ShiftModifier));
    return redo ? 1 : 0;
  }
  void MoveAll(QPoint way) {
    for (QWidget* widget : moved_) widget->move(widget->pos() + way);
  }

  std::vector<QWidget*> moved_;  // children of the window
  QPoint pointer_;
  QPoint drag_way_;
  QPoint last_drag_way_;
};
