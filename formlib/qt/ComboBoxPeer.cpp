#include "ComboBoxPeer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>

#include "Conversions.h"
#include "runtime/Input.h"

namespace formlib::qt {

ComboBoxPeer::ComboBoxPeer(TComboBox& combo_box, MouseEventFilter& mouse)
    : WidgetPeer(combo_box, new QComboBox, mouse, NativeMouse::Passed) {
  auto* widget = static_cast<QComboBox*>(Widget());
  widget->setEditable(true);
  // The list holds the model's items only, and the field what the user typed, uncompleted.
  widget->setInsertPolicy(QComboBox::NoInsert);
  widget->setCompleter(nullptr);
  // The model sees the user's edits and choices only: QComboBox by itself chooses the item that
  // matches the typed text when the field loses the focus or Return is pressed, which would run
  // the change handler again for what is no edit.
  QObject::disconnect(widget->lineEdit(), &QLineEdit::editingFinished, widget, nullptr);
  QObject::disconnect(widget->lineEdit(), &QLineEdit::returnPressed, widget, nullptr);
  ReceiveMouseOf(widget->lineEdit(), NativeMouse::Passed);
  QObject::connect(
      widget->lineEdit(), &QLineEdit::textEdited, SignalContext(),
      [this](const QString& text) { DispatchTextEdited(ControlAs<TComboBox>(), ModelText(text)); });
  QObject::connect(widget, &QComboBox::activated, SignalContext(),
                   [this](int index) { DispatchItemChosen(ControlAs<TComboBox>(), index); });
}

void ComboBoxPeer::ApplyText() {
  auto* widget = static_cast<QComboBox*>(Widget());
  const QString text = QtText(Control().Text());
  // Setting the text the user has just typed would move the caret to the end.
  if (widget->currentText() == text) return;
  const QSignalBlocker quiet(widget);
  widget->setEditText(text);
}

void ComboBoxPeer::ApplyContent() {
  auto* widget = static_cast<QComboBox*>(Widget());
  const TComboBox& combo_box = ControlAs<TComboBox>();
  const TStrings& items = combo_box.Items();
  QStringList texts;
  texts.reserve(items.Count());
  for (int i = 0; i < items.Count(); ++i) texts.append(QtText(items.Strings(i)));
  const QSize row_size(1, std::max(1, combo_box.ItemHeight()));
  {
    const QSignalBlocker quiet(widget);
    widget->clear();
    widget->addItems(texts);
    for (int i = 0; i < widget->count(); ++i) widget->setItemData(i, row_size, Qt::SizeHintRole);
    // Filling the list makes its first item current and shows it in the field.
    widget->setCurrentIndex(-1);
  }
  ApplyText();
}

}  // namespace formlib::qt
