/*
 * Ties a sheet to the page control that is its parent. The link is looked up from Parent at each
 * call and not stored, so it cannot go stale when the sheet is moved.
 */
#include "controls/TabSheet.h"

#include "controls/ControlProperties.h"
#include "controls/PageControl.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TTabSheet::StaticClassType() {
  static const ClassInfo info(
      "TTabSheet", &TWinControl::StaticClassType(),
      {PublishedCaption(), PublishedColor(), PublishedFont(), PublishedParentFont(),
       IntProperty<&TTabSheet::SetImageIndex>("ImageIndex"), PublishedOnMouseDown(),
       PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TTabSheet(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TTabSheet::StaticClassType);

// Null both for a sheet without a parent and for one whose parent is another kind of control.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::FillPageArea() {
  const TPageControl* pages = PageControl();
  if (!pages) return;
  const TBounds area = pages->PageArea();
  // BoundsChanged calls FillPageArea again, so this must settle once the sheet has the page area:
  // if unchanged bounds were reported too, the two would call each other without end.
  SetBounds(area.left, area.top, area.width, area.height);
}

int TTabSheet::PageIndex() const {
  const TPageControl* pages = PageControl();
  // Outside a page control the index is -1.
  return pages ? pages->IndexOfPage(*this) : -1;
}

}  // namespace formlib
