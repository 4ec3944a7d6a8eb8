/*
 * Keeps the list and the text of a combo box and separates program changes from user input.
 * Changes to the items reach the peer through ItemsChanged; typing and choosing both go through
 * EditText, which runs OnChange.
 */
#include "controls/ComboBox.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TComboBox::StaticClassType() {
  static const ClassInfo info(
      "TComboBox", &TWinControl::StaticClassType(),
      {PublishedText(), PublishedColor(), PublishedFont(), PublishedParentFont(),
       TextListProperty<&TComboBox::SetItemTexts>("Items"),
       IntProperty<&TComboBox::SetItemHeight>("ItemHeight"),
       TextProperty<&TWinControl::SetImeName>("ImeName"),
       EventProperty<&TComboBox::SetOnChange>("OnChange"), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TComboBox(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TComboBox::StaticClassType);

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetTabStop(true);
  items_.SetOnChange(TNotifyEvent(&TComboBox::ItemsChanged, this));
}

// Neither step runs OnChange, since SetText leaves that to EditText.
void TComboBox::Clear() {
  items_.Clear();
  SetText("");
}

// The text is stored first, so the handler reads the new value. It runs even if the text is
// unchanged.
void TComboBox::EditText(std::string text) {
  SetText(std::move(text));
  on_change_(this);
}

// Choosing follows the same path as typing the item's text.
void TComboBox::ChooseItem(int index) { EditText(items_.Strings(index)); }

void TComboBox::ItemsChanged(TObject*) { NotifyPeer(ControlAspect::Content); }

}  // namespace formlib
