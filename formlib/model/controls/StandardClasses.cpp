#include "controls/StandardClasses.h"

#include "controls/Button.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/Memo.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/RadioButton.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "controls/TabSheet.h"

namespace formlib {

std::span<const TClass> StandardClasses() {
  static const TClass kClasses[] = {
      &TButton::StaticClassType(),      &TDBChart::StaticClassType(),
      &TComboBox::StaticClassType(),    &TEdit::StaticClassType(),
      &TGroupBox::StaticClassType(),    &TLabel::StaticClassType(),
      &TListBox::StaticClassType(),     &TListView::StaticClassType(),
      &TMemo::StaticClassType(),        &TPageControl::StaticClassType(),
      &TPanel::StaticClassType(),       &TRadioButton::StaticClassType(),
      &TSpeedButton::StaticClassType(), &TStatusBar::StaticClassType(),
      &TTabSheet::StaticClassType()};
  return kClasses;
}

TClass FindStandardClass(std::string_view name) {
  for (TClass type : StandardClasses()) {
    if (type->ClassName() == name) return type;
  }
  return nullptr;
}

}  // namespace formlib
