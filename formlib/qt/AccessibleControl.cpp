/*
 * Answers a client's walk over a control's children from a snapshot that TakeChildren builds: the
 * children_ list and index_of_, its reverse lookup by interface address. childCount and childAt
 * take the snapshot anew, while child and indexOfChild reuse it until it fails to answer. An entry
 * refers to a widget or a control, not to an interface, which InterfaceOf looks up at each use.
 */
#include "AccessibleControl.h"

#include "GraphicPeer.h"
#include "MarkOverlay.h"
#include "WidgetPeer.h"
#include "controls/WinControl.h"

namespace formlib::qt {

AccessibleControl::AccessibleControl(QWidget* widget, TControl& control, QAccessible::Role role)
    : QAccessibleWidget(widget, role), control_(control.Handle()) {}

int AccessibleControl::childCount() const {
  TakeChildren();
  return static_cast<int>(children_.size());
}

QAccessibleInterface* AccessibleControl::child(int index) const {
  if (index < 0) return nullptr;
  // A list taken earlier may be too short by now, so it is taken once more before the index is
  // refused: with two children listed, child(2) answers null only if there is still no third.
  if (static_cast<size_t>(index) >= children_.size()) TakeChildren();
  if (static_cast<size_t>(index) >= children_.size()) return nullptr;
  return InterfaceOf(children_[static_cast<size_t>(index)]);
}

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const {
  // The first pass uses the list as it stands; the second takes it anew, so a child added since
  // then is found before the answer is -1.
  for (bool taken_anew : {false, true}) {
    if (taken_anew) TakeChildren();
    const int index = index_of_.value(child, -1);
    // A child that has gone may have left its address to another interface.
    if (index >= 0 && InterfaceOf(children_[static_cast<size_t>(index)]) == child) return index;
  }
  return -1;
}

QAccessibleInterface* AccessibleControl::childAt(int x, int y) const {
  // A later child lies on top.
  for (int index = childCount() - 1; index >= 0; --index) {
    QAccessibleInterface* found = InterfaceOf(children_[static_cast<size_t>(index)]);
    if (found && !found->state().invisible && found->rect().contains(x, y)) return found;
  }
  return nullptr;
}

QAccessible::State AccessibleControl::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  const auto* control = static_cast<const TControl*>(control_.Get());
  if (control && control->Decorative()) state.invisible = true;
  return state;
}

void AccessibleControl::TakeChildren() const {
  children_.clear();
  QWidget* own = widget();
  for (QObject* object : own->children()) {
    // Hidden parts include the widgets of freed controls, which wait for deletion. The marks
    // drawn over a form are for the eye alone.
    auto* part = qobject_cast<QWidget*>(object);
    // Widgets that belong to a control are left to the loop below, which adds them in the
    // control's own order; taking them here too would list them twice.
    if (part && !part->isWindow() && !part->isHidden() && !WidgetPeer::ControlOf(part) &&
        !MarkOverlay::Is(part)) {
      children_.push_back({part, {}});
    }
  }
  if (const auto* container = dynamic_cast<const TWinControl*>(control_.Get())) {
    for (int i = 0; i < container->ControlCount(); ++i) {
      TControl* control = container->Controls(i);
      if (control->Decorative()) continue;
      if (GraphicPeer::Of(control)) {
        children_.push_back({{}, control->Handle()});
      } else if (const WidgetPeer* peer = WidgetPeer::Of(control);
                 peer && peer->Widget() && peer->Widget()->parentWidget() == own) {
        children_.push_back({peer->Widget(), {}});
      }
    }
  }
  // Rebuilt together with children_, so that each index stored here is valid in that list.
  index_of_.clear();
  for (size_t index = 0; index < children_.size(); ++index) {
    index_of_.insert(InterfaceOf(children_[index]), static_cast<int>(index));
  }
}

QAccessibleInterface* AccessibleControl::InterfaceOf(const Child& child) {
  if (child.widget) return QAccessible::queryAccessibleInterface(child.widget);
  GraphicPeer* peer = GraphicPeer::Of(static_cast<TControl*>(child.graphic.Get()));
  return peer ? peer->Accessible() : nullptr;
}

}  // namespace formlib::qt
