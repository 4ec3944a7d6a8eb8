#pragma once

#include "core/Component.h"
#include "core/Types.h"

// The font style a style button of the editor sets, told by its Tag: its own style, or none for
// "Normal".
inline formlib::TFontStyles StyleOfButton(const formlib::TComponent& button) {
  static constexpr formlib::TFontStyles kStyleByTag[] = {
      formlib::fsBold, formlib::fsItalic, formlib::fsUnderline, formlib::fsStrikeOut};
  const int tag = button.Tag();
  return tag >= 0 && tag <= 3 ? kStyleByTag[tag] : 0;
}
