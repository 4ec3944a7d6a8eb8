#pragma once

// PlainQtFloor: the plain Qt widgets a drag step of the program is measured against: a window
// the size of Form1's client area holding one QLabel per added label, as a form with a widget
// per label is built, and a copy of each dragged widget (a push button for Button2, a framed
// label for each grab handle) at its place. A step gives the copies their geometries with
// setGeometry.

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class PlainQtFloor {
 public:
  // `form`: Form1's client widget; `dragged`: its children that a drag step moves; the labels
  // at `label_bounds` carry `label_captions`.
  PlainQtFloor(const QWidget& form, const std::vector<QWidget*>& dragged,
               const std::vector<QRect>& label_bounds,
               const std::vector<std::string>& label_captions)
      : window_(std::make_unique<QWidget>()) {
    window_->resize(form.size());
    window_->setAutoFillBackground(true);
    for (size_t i = 0; i < label_bounds.size(); ++i) {
      auto* label = new QLabel(QString::fromStdString(label_captions[i]), window_.get());
      label->setAutoFillBackground(true);
      label->setGeometry(label_bounds[i]);
    }
    for (const QWidget* original : dragged) dragged_.push_back(CopyOf(*original));
    window_->show();
  }

  // Gives the copies of the dragged widgets `geometries`, in the order they were given.
  void Place(const std::vector<QRect>& geometries) {
    for (size_t i = 0; i < dragged_.size(); ++i) dragged_[i]->setGeometry(geometries[i]);
  }

 private:
  QWidget* CopyOf(const QWidget& original) {
    QWidget* copy = nullptr;
    if (const auto* button = qobject_cast<const QPushButton*>(&original)) {
      copy = new QPushButton(button->text(), window_.get());
    } else {
      auto* frame = new QLabel(window_.get());
      if (const auto* label = qobject_cast<const QLabel*>(&original)) {
        frame->setFrameStyle(label->frameStyle());
      }
      frame->setAutoFillBackground(true);
      copy = frame;
    }
    copy->setPalette(original.palette());
    copy->setGeometry(original.geometry());
    return copy;
  }

  std::unique_ptr<QWidget> window_;
  std::vector<QWidget*> dragged_;  // children of the window
};
