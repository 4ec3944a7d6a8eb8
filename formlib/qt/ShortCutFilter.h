#pragma once

// ShortCutFilter: an application-wide filter that hands every key pressed in a window of the
// program to the model's DispatchShortCut before the focused widget sees it; a key the model
// takes goes no further. A text field keeps its own editing keys (Ctrl+Z is its own undo
// there): while one has the focus, only keys held with Alt reach the model.

#include <QObject>

namespace formlib::qt {

class ShortCutFilter : public QObject {
  Q_OBJECT

 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace formlib::qt
