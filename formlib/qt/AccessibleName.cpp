/*
 * Chooses the words a control is announced by: AccessibleName takes what ShownText finds and falls
 * back to the control's Name, and AccessibleDescription compares against that result so as not to
 * repeat it.
 */
#include "AccessibleName.h"

#include <QStringList>

#include "Conversions.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Memo.h"
#include "controls/StatusBar.h"

namespace formlib::qt {

namespace {

bool TakesTyping(const TControl& control) {
  return dynamic_cast<const TEdit*>(&control) || dynamic_cast<const TComboBox*>(&control) ||
         dynamic_cast<const TMemo*>(&control);
}

// The text the control shows as its own label.
QString ShownText(const TControl& control) {
  if (const auto* chart = dynamic_cast<const TDBChart*>(&control)) {
    const TStrings& lines = chart->Title().Text();
    QStringList title;
    for (int i = 0; i < lines.Count(); ++i) title.append(QtText(lines.Strings(i)));
    // Title lines "Sales" and "by month" become "Sales by month"; trimming leaves a title of blank
    // lines empty, so the chart goes by its Name.
    return title.join(QLatin1Char(' ')).trimmed();
  }
  if (const auto* status_bar = dynamic_cast<const TStatusBar*>(&control)) {
    // Unless it shows a simple panel, a status bar counts as having no text.
    return status_bar->SimplePanel() ? QtText(status_bar->SimpleText()) : QString();
  }
  if (TakesTyping(control)) return {};
  return QtText(control.Caption());
}

}  // namespace

QString AccessibleName(const TControl& control) {
  const QString shown = ShownText(control);
  return shown.isEmpty() ? QtText(control.Name()) : shown;
}

QString AccessibleDescription(const TControl& control) {
  const QString name = QtText(control.Name());
  return AccessibleName(control) == name ? QString() : name;
}

}  // namespace formlib::qt
