/*
 * Publishes the label's properties and fits an auto-sized label to its caption. SetAutoSize and
 * the text, font and loading hooks all lead to AdjustSize, which measures through the current
 * backend.
 */
#include "controls/Label.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"
#include "core/Backend.h"

namespace formlib {

const ClassInfo& TLabel::StaticClassType() {
  static const ClassInfo info(
      "TLabel", &TGraphicControl::StaticClassType(),
      {BoolProperty<&TLabel::SetAutoSize>("AutoSize"), PublishedCaption(), PublishedColor(),
       PublishedFont(), PublishedParentFont(), PublishedOnClick(), PublishedOnMouseDown(),
       PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TLabel(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TLabel::StaticClassType);

void TLabel::SetAutoSize(bool auto_size) {
  if (auto_size_ == auto_size) return;
  auto_size_ = auto_size;
  AdjustSize();
}

void TLabel::AdjustSize() {
  // While a description is being read nothing is measured; Loaded calls again once it is complete.
  if (!auto_size_ || Loading()) return;
  const TSize size = CurrentBackend().MeasureText(Font(), Caption());
  SetBounds(Left(), Top(), size.cx, size.cy);
}

}  // namespace formlib
