/*
 * Overrides the role, the check state and the toggle action that Qt would report for the button
 * and leaves everything else to QAccessibleWidget.
 */
#include "AccessibleRadioButton.h"

namespace formlib::qt {

AccessibleRadioButton::AccessibleRadioButton(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

QAccessible::State AccessibleRadioButton::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = true;
  state.checked = Button()->isChecked();
  return state;
}

QStringList AccessibleRadioButton::actionNames() const {
  return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
}

void AccessibleRadioButton::doAction(const QString& action) {
  // The click goes to the model, which checks the button.
  if (action == toggleAction()) return Button()->click();
  QAccessibleWidget::doAction(action);
}

QAbstractButton* AccessibleRadioButton::Button() const {
  // The cast holds because the constructor accepts nothing but a QAbstractButton.
  return static_cast<QAbstractButton*>(widget());
}

}  // namespace formlib::qt
