/*
 * Publishes the page control's properties and keeps its list of pages in step with its tab-sheet
 * children. Insertion and removal maintain the list and the active page, and SetActivePage makes
 * that page the visible one. Resizing the control refits every page.
 */
#include "controls/PageControl.h"

#include <algorithm>

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"
#include "controls/TabSheet.h"
#include "rtl/Exception.h"

namespace formlib {

const ClassInfo& TPageControl::StaticClassType() {
  static const ClassInfo info(
      "TPageControl", &TWinControl::StaticClassType(),
      {PublishedFont(), PublishedParentFont(),
       ComponentProperty<&TPageControl::SetActivePage>("ActivePage"), PublishedOnMouseDown(),
       PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TPageControl(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TPageControl::StaticClassType);

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) throw EListError::OutOfBounds(index);
  return pages_[static_cast<size_t>(index)];
}

int TPageControl::IndexOfPage(const TTabSheet& page) const {
  const auto found = std::ranges::find(pages_, &page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A page of another parent is ignored; null passes and leaves every page hidden.
  if (page && page->Parent() != this) return;
  active_page_ = page;
  for (TTabSheet* each : pages_) each->SetVisible(each == page);
  NotifyPeer(ControlAspect::State);
}

void TPageControl::ControlInserted(TControl* control) {
  auto* page = dynamic_cast<TTabSheet*>(control);
  if (!page) return;
  pages_.push_back(page);
  page->FillPageArea();
  // The first page inserted becomes active; later ones are hidden until they are activated.
  if (!active_page_) {
    SetActivePage(page);
  } else {
    page->SetVisible(false);
  }
}

void TPageControl::ControlRemoved(TControl* control) {
  // The page leaves the list first, so the fallback to the first remaining page cannot choose it
  // again.
  std::erase(pages_, control);
  if (active_page_ == control) SetActivePage(pages_.empty() ? nullptr : pages_.front());
}

void TPageControl::BoundsChanged() {
  for (TTabSheet* page : pages_) page->FillPageArea();
}

TBounds TPageControl::PageArea() const {
  // A control of 400 by 300 gives pages of 392 by 268: 4 off each side, 28 off the top and 4 off
  // the bottom.
  return {kPageLeft, kPageTop, Width() - 2 * kPageLeft, Height() - kPageTop - kPageLeft};
}

}  // namespace formlib
