/*
 * Publishes the list view's properties and manages its columns. The list view owns the columns and
 * hooks each one's change event, so a new column and a changed caption both end in the same
 * content notice to the peer.
 */
#include "controls/ListView.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"
#include "rtl/Exception.h"

namespace formlib {

const ClassInfo& TListColumn::StaticClassType() {
  static const ClassInfo info("TListColumn", &TPersistent::StaticClassType(),
                              {TextProperty<&TListColumn::SetCaption>("Caption")});
  return info;
}

const ClassInfo& TListView::StaticClassType() {
  static const ClassInfo info(
      "TListView", &TWinControl::StaticClassType(),
      {PublishedColor(), PublishedFont(), PublishedParentFont(), PublishedOnClick(),
       PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TListView(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TListView::StaticClassType);

TListView::TListView(TComponent* owner) : TWinControl(owner) { SetColor(clWindow); }

TListColumn& TListView::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) throw EListError::OutOfBounds(index);
  return *columns_[static_cast<size_t>(index)];
}

TListColumn& TListView::AddColumn(std::string caption) {
  // Each column is allocated on its own, so a reference handed out earlier stays valid when the
  // vector grows.
  columns_.push_back(std::make_unique<TListColumn>());
  // The caption is set before the handler is attached, so adding a column notifies the peer once,
  // not twice.
  columns_.back()->SetCaption(std::move(caption));
  columns_.back()->SetOnChange(TNotifyEvent(&TListView::ColumnChanged, this));
  NotifyPeer(ControlAspect::Content);
  return *columns_.back();
}

void TListView::ColumnChanged(TObject*) { NotifyPeer(ControlAspect::Content); }

}  // namespace formlib
