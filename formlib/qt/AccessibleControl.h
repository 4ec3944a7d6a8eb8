#pragma once

// AccessibleControl: what assistive technology sees of a control whose widget Qt has no fitting
// interface for (a form, a panel, a group box, a page control, a tab sheet, a chart, a status
// bar): the widget in the role the control plays, named by the control (WidgetPeer sets the
// widget's accessible name), with the control's children in the order they were parented.
// Graphic children, which have no widget, are among them; decorations (grab handles, guide
// lines, the overlay of marks) are not. Parts of the widget that belong to no control (a page
// control's tab bar) come first.

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <vector>

#include "controls/Control.h"
#include "core/ObjectHandle.h"

namespace formlib::qt {

class AccessibleControl : public QAccessibleWidget {
 public:
  AccessibleControl(QWidget* widget, TControl& control, QAccessible::Role role);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessible::State state() const override;

 private:
  // A child: a widget, or a graphic control.
  struct Child {
    QPointer<QWidget> widget;
    ObjectHandle graphic;
  };

  // Takes the list of children anew. Clients ask for the count before they walk the children,
  // so the list is taken then, and again when a child is asked for that the list lacks.
  void TakeChildren() const;
  static QAccessibleInterface* InterfaceOf(const Child& child);

  ObjectHandle control_;
  mutable std::vector<Child> children_;
  mutable QHash<const QAccessibleInterface*, int> index_of_;
};

}  // namespace formlib::qt
