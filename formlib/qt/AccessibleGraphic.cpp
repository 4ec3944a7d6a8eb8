/*
 * Gives a control drawn on a host widget an accessible interface that has no QObject behind it and
 * reads name, bounds and visibility from the peer at each call. Interface registers it in Qt's
 * cache, and only its id is kept here. Enter makes it when the control arrives in a visible host
 * while accessibility is active, and Changed reports new text and visibility. Leave has to run
 * before the peer goes, because the interface holds a plain reference to it.
 */
#include "AccessibleGraphic.h"

#include <QWidget>
#include <QWindow>

#include "AccessibleName.h"
#include "GraphicPeer.h"
#include "controls/SpeedButton.h"
#include "runtime/Input.h"

namespace formlib::qt {

namespace {

class GraphicInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit GraphicInterface(GraphicPeer& peer) : peer_(peer) {}

  // The peer drops its interface before it goes, so the peer is there for as long as this is.
  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    const QWidget* host = peer_.Host();
    // Null until the host's top-level widget has a native window.
    return host ? host->window()->windowHandle() : nullptr;
  }

  QAccessibleInterface* parent() const override {
    QWidget* host = peer_.Host();
    return host ? QAccessible::queryAccessibleInterface(host) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return AccessibleName(peer_.Control());
      case QAccessible::Description:
        return AccessibleDescription(peer_.Control());
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const QWidget* host = peer_.Host();
    if (!host) return {};
    const QRect bounds = peer_.Bounds();
    // The bounds are relative to the host, so only the corner is mapped: a control at (10, 20), 80
    // by 25, in a host whose corner is at (300, 200) on screen gives (310, 220), 80 by 25.
    return {host->mapToGlobal(bounds.topLeft()), bounds.size()};
  }
  QAccessible::Role role() const override {
    return IsButton() ? QAccessible::Button : QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    const QWidget* host = peer_.Host();
    // A control that is itself visible still counts as invisible while its host is hidden or it
    // has none.
    state.invisible = !peer_.Control().Visible() || !host || !host->isVisible();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The class implements the action interface for every graphic control, so this test is what
    // keeps a label from being offered as something to press.
    if (type == QAccessible::ActionInterface && IsButton()) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // A handler may free the control, and with its peer this interface: nothing follows.
    if (action == pressAction()) DispatchClick(peer_.Control());
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool IsButton() const { return dynamic_cast<const TSpeedButton*>(&peer_.Control()); }

  GraphicPeer& peer_;
};

}  // namespace

QAccessibleInterface* AccessibleGraphic::Interface() {
  // Later calls find the registered interface by its id instead of making a second one.
  if (!id_) id_ = QAccessible::registerAccessibleInterface(new GraphicInterface(peer_));
  return QAccessible::accessibleInterface(id_);
}

void AccessibleGraphic::Changed(ControlAspect aspect) {
  switch (aspect) {
    case ControlAspect::Text:
      return Announce(QAccessible::NameChanged);
    case ControlAspect::Visible:
      return Announce(peer_.Control().Visible() ? QAccessible::ObjectShow
                                                : QAccessible::ObjectHide);
    default:
      return;
  }
}

void AccessibleGraphic::Leave() {
  if (!id_) return;
  // Announced first, since the event needs the interface that the next line deletes. Clearing the
  // id afterwards makes a second Leave, such as the destructor's, do nothing, and lets Interface
  // register a new one in the next host.
  Announce(QAccessible::ObjectDestroyed);
  QAccessible::deleteAccessibleInterface(id_);
  id_ = 0;
}

void AccessibleGraphic::Enter() {
  // No client can know the child yet: it finds it among the widget's children when it looks.
  const QWidget* host = peer_.Host();
  if (!QAccessible::isActive() || !host || !host->isVisible()) return;
  // Made before the announcement, because Announce drops any event while there is no id.
  Interface();
  Announce(QAccessible::ObjectCreated);
}

void AccessibleGraphic::Announce(QAccessible::Event event) {
  if (!id_ || !QAccessible::isActive()) return;
  QAccessibleEvent announced(QAccessible::accessibleInterface(id_), event);
  QAccessible::updateAccessibility(&announced);
}

}  // namespace formlib::qt
