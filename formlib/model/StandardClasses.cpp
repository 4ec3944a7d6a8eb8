/*
 * Finds a control class by its published name in a fixed table and returns the address of its
 * class description, so that code holding only a name can get at the class.
 */
#include "formlib/model/StandardClasses.h"

#include "formlib/model/Button.h"
#include "formlib/model/Chart.h"
#include "formlib/model/ComboBox.h"
#include "formlib/model/Edit.h"
#include "formlib/model/GroupBox.h"
#include "formlib/model/Label.h"
#include "formlib/model/ListBox.h"
#include "formlib/model/ListView.h"
#include "formlib/model/Memo.h"
#include "formlib/model/PageControl.h"
#include "formlib/model/Panel.h"
#include "formlib/model/RadioButton.h"
#include "formlib/model/SpeedButton.h"
#include "formlib/model/StatusBar.h"
#include "formlib/model/TabSheet.h"

namespace formlib {

// The search compares whole names and returns at the first match. An unknown or empty-handed
// lookup ends in null, so callers must test the result.
TClass FindStandardClass(std::string_view name) {
  // Built once, on the first call, and reused afterwards. A class without a row in this table is
  // not found by this function.
  static const TClass kClasses[] = {
      &TButton::StaticClassType(),      &TDBChart::StaticClassType(),
      &TComboBox::StaticClassType(),    &TEdit::StaticClassType(),
      &TGroupBox::StaticClassType(),    &TLabel::StaticClassType(),
      &TListBox::StaticClassType(),     &TListView::StaticClassType(),
      &TMemo::StaticClassType(),
      &TPageControl::StaticClassType(), &TPanel::StaticClassType(),
      &TRadioButton::StaticClassType(), &TSpeedButton::StaticClassType(),
      &TStatusBar::StaticClassType(),   &TTabSheet::StaticClassType()};
  for (TClass type : kClasses) {
    if (type->ClassName() == name) return type;
  }
  return nullptr;
}

}  // namespace formlib
