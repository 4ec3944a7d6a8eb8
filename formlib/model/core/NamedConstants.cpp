/*
 * Both conversions look a name up in a fixed table through AsEnum, which throws for an unknown
 * name. A number skips the table, so it reaches the result without being checked against the
 * listed values.
 */
#include "core/NamedConstants.h"

namespace formlib {

TColor ToColor(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {
      {"clBlack", clBlack},     {"clWhite", clWhite},   {"clRed", clRed},
      {"clBtnFace", clBtnFace}, {"clWindow", clWindow}, {"clWindowText", clWindowText}};
  return value.AsEnum(kNames);
}

TCursor ToCursor(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {
      {"crDefault", crDefault},    {"crArrow", crArrow},       {"crSizeNESW", crSizeNESW},
      {"crSizeNS", crSizeNS},      {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
      {"crHourGlass", crHourGlass}};
  return static_cast<TCursor>(value.AsEnum(kNames));
}

}  // namespace formlib
