#pragma once

// QtMarkLayerPeer: a MarkLayer drawn on Qt. Its marks are painted by one MarkOverlay over the
// form's client widget, shown while the layer has marks; a tag that does not lie inside the client
// area gets a MarkTagWindow of its own, kept inside the available area of the form's screen. A
// change repaints only the areas of the marks that changed. The peer waits, drawing nothing, until
// the form has a widget, and draws nothing more once the form is freed.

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

class WidgetPeer;

class QtMarkLayerPeer : public QObject, public MarkLayerPeer {
 public:
  explicit QtMarkLayerPeer(MarkLayer& layer);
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

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Attach(QWidget& client);
  // Puts each tag that does not fit inside the client area into a window of its own, where it
  // shows on the screen while the form does; hides the windows left over.
  void PlaceTagWindows();
  // Repaints, on the overlay, the areas of the marks that differ between `before` and `after`.
  void RepaintChanged(std::span<const Mark> before, std::span<const Mark> after);

  MarkLayer& layer_;
  ObjectHandle form_;
  QPointer<QWidget> client_;
  QPointer<MarkOverlay> overlay_;
  std::vector<QPointer<MarkTagWindow>> tag_windows_;
};

}  // namespace formlib::qt
