/*
 * Builds the property descriptions that several control classes put in their published lists. Each
 * function pairs a name with a TControl setter, so classes that share a property also share its
 * conversion and behaviour.
 */
#pragma once

// Published properties that many control classes share; each class lists the ones it publishes.

#include "controls/Control.h"
#include "core/NamedConstants.h"
#include "core/Published.h"

namespace formlib {

// Caption and Text end in the same stored string, because SetCaption calls SetText.
inline PropInfo PublishedCaption() { return TextProperty<&TControl::SetCaption>("Caption"); }
inline PropInfo PublishedText() { return TextProperty<&TControl::SetText>("Text"); }
// The cast selects the non-const Font overload, so the font's own properties can be set in place.
inline PropInfo PublishedFont() {
  return ObjectProperty<static_cast<TFont& (TControl::*)()>(&TControl::Font)>("Font");
}
inline PropInfo PublishedParentFont() {
  return BoolProperty<&TControl::SetParentFont>("ParentFont");
}
// ToColor converts the property value before the setter receives it.
inline PropInfo PublishedColor() { return ValueProperty<&TControl::SetColor, &ToColor>("Color"); }
inline PropInfo PublishedCursor() {
  return ValueProperty<&TControl::SetCursor, &ToCursor>("Cursor");
}
inline PropInfo PublishedOnClick() { return EventProperty<&TControl::SetOnClick>("OnClick"); }
inline PropInfo PublishedOnMouseDown() {
  return EventProperty<&TControl::SetOnMouseDown>("OnMouseDown");
}
inline PropInfo PublishedOnMouseMove() {
  return EventProperty<&TControl::SetOnMouseMove>("OnMouseMove");
}
inline PropInfo PublishedOnMouseUp() { return EventProperty<&TControl::SetOnMouseUp>("OnMouseUp"); }

}  // namespace formlib
