#pragma once

#include "WidgetPeer.h"
#include "controls/ListView.h"

class QTreeWidget;

namespace formlib::qt {

// A list view in columns: a flat tree widget whose header shows the model's column captions.
class ListViewPeer : public WidgetPeer {
 public:
  using ControlType = TListView;
  ListViewPeer(TListView& list_view, MouseEventFilter& mouse);

 protected:
  void ApplyContent() override;

 private:
  QTreeWidget* Tree() const;
};

}  // namespace formlib::qt
