#include "AccessibleFactory.h"

#include <QAccessible>
#include <QWidget>

#include "AccessibleControl.h"
#include "AccessibleRadioButton.h"
#include "WidgetPeer.h"
#include "controls/Chart.h"
#include "controls/Form.h"
#include "controls/GroupBox.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/RadioButton.h"
#include "controls/StatusBar.h"
#include "controls/TabSheet.h"
#include "core/ClassRegistry.h"

namespace formlib::qt {

namespace {

using MakeInterface = QAccessibleInterface* (*)(QWidget* widget, TControl& control);

template <QAccessible::Role role>
QAccessibleInterface* MakeControl(QWidget* widget, TControl& control) {
  return new AccessibleControl(widget, control, role);
}

QAccessibleInterface* MakeRadioButton(QWidget* widget, TControl&) {
  return new AccessibleRadioButton(static_cast<QAbstractButton*>(widget));
}

// The interface of each such control, with the role it plays; a class not listed here, nor
// derived from one, is left to Qt.
const ClassRegistry<MakeInterface>& Interfaces() {
  static const ClassRegistry<MakeInterface> interfaces{
      {&TForm::StaticClassType(), &MakeControl<QAccessible::Window>},
      {&TPanel::StaticClassType(), &MakeControl<QAccessible::Pane>},
      {&TGroupBox::StaticClassType(), &MakeControl<QAccessible::Grouping>},
      {&TPageControl::StaticClassType(), &MakeControl<QAccessible::Pane>},
      {&TTabSheet::StaticClassType(), &MakeControl<QAccessible::Pane>},
      {&TDBChart::StaticClassType(), &MakeControl<QAccessible::Chart>},
      {&TStatusBar::StaticClassType(), &MakeControl<QAccessible::StatusBar>},
      {&TRadioButton::StaticClassType(), &MakeRadioButton},
  };
  return interfaces;
}

// Qt asks once per widget, with the name of each class of the widget from the most derived
// up, until a factory answers; the widget alone decides here.
QAccessibleInterface* AccessibleControlOf(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  TControl* control = WidgetPeer::ControlOf(widget);
  if (!control) return nullptr;
  const MakeInterface* make = Interfaces().Find(control->ClassType());
  return make ? (*make)(widget, *control) : nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(&AccessibleControlOf); }

}  // namespace formlib::qt
