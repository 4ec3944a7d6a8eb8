#pragma once

// AccessibleRadioButton: a radio button as assistive technology should see it. The model, not
// Qt, decides which radio button of a group is checked, so the native button is not
// auto-exclusive, and Qt would announce it as a check box. Here it is a radio button, checked
// as the widget shows, whose toggle action clicks it as the space bar does.

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace formlib::qt {

class AccessibleRadioButton : public QAccessibleWidget {
 public:
  explicit AccessibleRadioButton(QAbstractButton* button);

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 private:
  QAbstractButton* Button() const;
};

}  // namespace formlib::qt
