/*
 * Publishes the form's properties and runs its showing and closing. Visibility is the one switch
 * behind both: Show and Hide only set it, and VisibleChanged reacts to a form that became visible.
 * Close asks the OnClose handler first, then the owner, and hides the form only when neither of
 * them stops it.
 */
#include "controls/Form.h"

#include "controls/ControlProperties.h"

namespace formlib {

namespace {

TFormStyle ToFormStyle(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {
      {"fsNormal", static_cast<int>(fsNormal)}, {"fsStayOnTop", static_cast<int>(fsStayOnTop)}};
  return static_cast<TFormStyle>(value.AsEnum(kNames));
}

TBorderIcons ToBorderIcons(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {{"biSystemMenu", biSystemMenu},
                                                         {"biMinimize", biMinimize},
                                                         {"biMaximize", biMaximize},
                                                         {"biHelp", biHelp}};
  return value.AsSet(kNames);
}

}  // namespace

const ClassInfo& TForm::StaticClassType() {
  static const ClassInfo info(
      "TForm", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedColor(), PublishedFont(),
       ValueProperty<&TForm::SetFormStyle, &ToFormStyle>("FormStyle"),
       ValueProperty<&TForm::SetBorderIcons, &ToBorderIcons>("BorderIcons"),
       IntProperty<&TForm::SetPixelsPerInch>("PixelsPerInch"),
       IntProperty<&TForm::SetTextHeight>("TextHeight"),
       BoolProperty<&TForm::SetOldCreateOrder>("OldCreateOrder"),
       EventProperty<&TForm::SetOnShow>("OnShow"), EventProperty<&TForm::SetOnClose>("OnClose")});
  return info;
}

TForm::TForm(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

void TForm::Close() {
  // Starts as caHide, so a handler that leaves it alone lets the close go on; of the possible
  // answers only caNone is told apart.
  TCloseAction action = caHide;
  on_close_(this, action);
  if (action == caNone) return;
  if (!Owner() || !Owner()->TakeOverClose(*this)) Hide();
}

void TForm::VisibleChanged() {
  if (!Visible()) return;
  // OnShow runs before CreatePeers, so the peers are asked for after the handler's changes.
  on_show_(this);
  CreatePeers();
}

}  // namespace formlib
