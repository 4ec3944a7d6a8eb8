/*
 * Stores a font's attributes and reports changes through a single handler. Setters compare before
 * they store, so setting an equal value stays silent. Size is the stored measure; Height is
 * computed from it and converted back when set.
 */
#include "controls/Font.h"

#include <cstdint>

#include "core/NamedConstants.h"
#include "core/Published.h"
#include "core/StoreChanged.h"
#include "rtl/Saturated.h"

namespace formlib {

namespace {

// value * numerator / denominator, rounded half away from zero and kept within int.
int ScaleRounded(int value, int numerator, int denominator) {
  // The 64-bit product of two ints cannot overflow.
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  // Division drops the fraction, so half the denominator is added away from zero first: 21 / 2
  // becomes 22 / 2 = 11, and -21 / 2 becomes -22 / 2 = -11. The denominator must be positive.
  const std::int64_t half = denominator / 2;
  return Saturated(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

int ToCharset(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {{"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                         {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}};
  return value.AsEnum(kNames);
}

// Combines the listed names found in a set value into one style set.
TFontStyles ToStyles(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {{"fsBold", fsBold},
                                                         {"fsItalic", fsItalic},
                                                         {"fsUnderline", fsUnderline},
                                                         {"fsStrikeOut", fsStrikeOut}};
  return value.AsSet(kNames);
}

}  // namespace

// Size and Height both write size_, so whichever is set last decides.
const ClassInfo& TFont::StaticClassType() {
  static const ClassInfo info(
      "TFont", &TPersistent::StaticClassType(),
      {TextProperty<&TFont::SetName>("Name"), IntProperty<&TFont::SetSize>("Size"),
       IntProperty<&TFont::SetHeight>("Height"),
       ValueProperty<&TFont::SetCharsetNumber, &ToCharset>("Charset"),
       ValueProperty<&TFont::SetColor, &ToColor>("Color"),
       ValueProperty<&TFont::SetStyle, &ToStyles>("Style")});
  return info;
}

void TFont::SetName(std::string name) {
  if (StoreChanged(name_, std::move(name))) Changed();
}

void TFont::SetSize(int size) {
  if (StoreChanged(size_, size)) Changed();
}

// Height and Size have opposite signs. The sign is changed inside the 64-bit product, before
// the result is clamped: negating a clamped int would overflow for the most negative value.
int TFont::Height() const { return ScaleRounded(size_, -kPixelsPerInch, 72); }

// The height is rounded to a whole size and may not read back the same. At 96 pixels per inch, -14
// is stored as size 11, which gives a height of -15.
void TFont::SetHeight(int height) { SetSize(ScaleRounded(height, -72, kPixelsPerInch)); }

void TFont::SetCharset(TFontCharset charset) {
  if (StoreChanged(charset_, charset)) Changed();
}

void TFont::SetColor(TColor color) {
  if (StoreChanged(color_, color)) Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (StoreChanged(style_, style)) Changed();
}

void TFont::Assign(const TFont& source) {
  // Equal fonts, including the font itself, cause no notification.
  if (*this == source) return;
  name_ = source.name_;
  size_ = source.size_;
  charset_ = source.charset_;
  color_ = source.color_;
  style_ = source.style_;
  // Runs once after all the fields are copied, so the handler never sees a half-copied font. The
  // handler itself stays with its own font.
  Changed();
}

// Assign relies on this comparison: an attribute missing here could differ and still not be
// copied.
bool TFont::operator==(const TFont& other) const {
  return name_ == other.name_ && size_ == other.size_ && charset_ == other.charset_ &&
         color_ == other.color_ && style_ == other.style_;
}

void TFont::Changed() { on_change_(this); }

}  // namespace formlib
