#pragma once

// QtMarkLayerPeer: a MarkLayer drawn on Qt. Its marks are painted by one MarkOverlay over the
// form's client widget, shown while the layer has marks other than tags; each tag is an opaque
// MarkTagWindow, a child of the client widget where it lies inside the client area, else a window
// of its own kept inside the available area of the form's screen. A change repaints only the areas
// of the marks that changed. The peer waits, drawing nothing, until the form has a widget, and
// draws nothing more once the form is freed.

#include <QObject>
#include <QPointer>
#include <memory>
#include <span>
#include <vector>

#include "MarkOverlay.h"
#include "MarkTagWindow.h"
#include "controls/MarkLayer.h"
#include "core/MarkLayerPeer.h"

namespace formlib::qt {

class LaidOutTexts;
class WidgetPeer;

class QtMarkLayerPeer : public QObject, public MarkLayerPeer {
 public:
  // Tags are measured and drawn through `texts`, which outlives the peer.
  QtMarkLayerPeer(MarkLayer& layer, LaidOutTexts& texts);
  ~QtMarkLayerPeer() override;
  QtMarkLayerPeer(const QtMarkLayerPeer&) = delete;
  QtMarkLayerPeer& operator=(const QtMarkLayerPeer&) = delete;

  void MarksChanged(int group, std::span<const Mark> before, std::span<const Mark> after) override;

  // `form` has its widget, `peer`, now: the layers waiting for it draw on it. The backend calls
  // this for each control without a parent that gets a peer.
  static void FormPeerCreated(const TControl& form, const WidgetPeer& peer);

  // The overlay, once the form has a widget; for tests.
  MarkOverlay* Overlay() const { return overlay_; }
  // The windows of the tags that do not fit inside the form, shown or not; for tests.
  std::vector<MarkTagWindow*> TagWindows() const;
  // The widgets of the tags inside the form, shown or not; for tests.
  std::vector<MarkTagWindow*> TagsInside() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Attach(QWidget& client);
  // Whether the layer has a mark that the overlay paints (any but a tag).
  bool OverlayHasMarks() const;
  // Puts each tag into a widget of its own: inside the client area, or a window where it does
  // not fit there, showing on the screen while the form does; hides the widgets left over.
  void PlaceTagWindows();
  // The tag widget `index` of `tags`, made as `kind` when there is none.
  MarkTagWindow& TagWidget(std::vector<QPointer<MarkTagWindow>>& tags, size_t index,
                           MarkTagWindow::Kind kind);
  // Repaints, on the overlay, the areas of the marks that differ between `before` and `after`.
  void RepaintChanged(std::span<const Mark> before, std::span<const Mark> after);

  MarkLayer& layer_;
  LaidOutTexts& texts_;
  ObjectHandle form_;
  QPointer<QWidget> client_;
  QPointer<MarkOverlay> overlay_;
  std::vector<QPointer<MarkTagWindow>> tag_windows_;
  std::vector<QPointer<MarkTagWindow>> tags_inside_;
};

}  // namespace formlib::qt
