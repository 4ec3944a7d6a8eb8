#include "QtMarkLayerPeer.h"

#include <QChildEvent>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "WidgetPeer.h"

namespace formlib::qt {

namespace {

// The peers whose form has no widget yet.
std::vector<QtMarkLayerPeer*>& WaitingPeers() {
  static std::vector<QtMarkLayerPeer*> waiting;
  return waiting;
}

void StopWaiting(QtMarkLayerPeer* peer) { std::erase(WaitingPeers(), peer); }

// The area to repaint for a change of marks. A rectangle per mark builds a region of hundreds of
// rectangles, which Qt unites, clips every widget below to and sends to the screen one by one; one
// rectangle around them all repaints every control between marks far apart. So small marks
// count by the tiles they touch, merged into runs along each row of tiles, and large ones (guides,
// outline lines, tags) by their own rectangles. Measured on Xvfb with 800 hollow handles moved by
// a pixel, this costs about what the bounding rectangle does, a fifth of a rectangle per mark.
class ChangedArea {
 public:
  explicit ChangedArea(const QRect& clip) : clip_(clip) {}

  void Add(const QRect& box) {
    const QRect area = box & clip_;
    if (area.isEmpty()) return;
    if (area.width() > kTile || area.height() > kTile) {
      large_.push_back(area);
      return;
    }
    for (int row = area.top() >> kTileShift; row <= area.bottom() >> kTileShift; ++row) {
      for (int column = area.left() >> kTileShift; column <= area.right() >> kTileShift; ++column) {
        tiles_.emplace_back(row, column);
      }
    }
  }

  void Repaint(QWidget& widget) {
    for (const QRect& area : large_) widget.update(area);
    std::sort(tiles_.begin(), tiles_.end());
    tiles_.erase(std::unique(tiles_.begin(), tiles_.end()), tiles_.end());
    for (auto run = tiles_.begin(); run != tiles_.end();) {
      auto end = run + 1;
      while (end != tiles_.end() && end->first == run->first &&
             end->second == std::prev(end)->second + 1) {
        ++end;
      }
      const auto columns = static_cast<int>(end - run);
      widget.update(
          QRect(run->second << kTileShift, run->first << kTileShift, columns << kTileShift, kTile));
      run = end;
    }
  }

 private:
  static constexpr int kTileShift = 5;
  static constexpr int kTile = 1 << kTileShift;

  QRect clip_;
  std::vector<std::pair<int, int>> tiles_;  // (row, column), in tiles
  std::vector<QRect> large_;
};

}  // namespace

QtMarkLayerPeer::QtMarkLayerPeer(MarkLayer& layer, LaidOutTexts& texts)
    : layer_(layer), texts_(texts) {
  TWinControl* form = layer.Form();
  if (form) form_ = form->Handle();
  const WidgetPeer* peer = WidgetPeer::Of(form);
  if (peer && peer->ClientWidget()) {
    Attach(*peer->ClientWidget());
  } else if (form) {
    WaitingPeers().push_back(this);
  }
}

QtMarkLayerPeer::~QtMarkLayerPeer() {
  StopWaiting(this);
  for (const QPointer<MarkTagWindow>& window : tag_windows_) delete window;
  for (const QPointer<MarkTagWindow>& tag : tags_inside_) delete tag;
  if (client_) client_->window()->removeEventFilter(this);
  if (client_) client_->removeEventFilter(this);
  delete overlay_;
}

void QtMarkLayerPeer::FormPeerCreated(const TControl& form, const WidgetPeer& peer) {
  QWidget* client = peer.ClientWidget();
  if (!client) return;
  // A copy: attaching takes a peer off the list.
  const std::vector<QtMarkLayerPeer*> waiting = WaitingPeers();
  for (QtMarkLayerPeer* layer_peer : waiting) {
    if (layer_peer->form_.Get() == &form) layer_peer->Attach(*client);
  }
}

std::vector<MarkTagWindow*> QtMarkLayerPeer::TagWindows() const {
  std::vector<MarkTagWindow*> windows;
  for (const QPointer<MarkTagWindow>& window : tag_windows_) {
    if (window) windows.push_back(window);
  }
  return windows;
}

std::vector<MarkTagWindow*> QtMarkLayerPeer::TagsInside() const {
  std::vector<MarkTagWindow*> tags;
  for (const QPointer<MarkTagWindow>& tag : tags_inside_) {
    if (tag) tags.push_back(tag);
  }
  return tags;
}

MarkTagWindow& QtMarkLayerPeer::TagWidget(std::vector<QPointer<MarkTagWindow>>& tags, size_t index,
                                          MarkTagWindow::Kind kind) {
  if (index == tags.size() || !tags[index]) {
    QWidget& parent = kind == MarkTagWindow::Kind::OwnWindow ? *client_->window() : *client_;
    auto* tag = new MarkTagWindow(parent, overlay_->TagFont(), texts_, kind);
    if (index == tags.size()) {
      tags.emplace_back(tag);
    } else {
      tags[index] = tag;
    }
  }
  return *tags[index];
}

bool QtMarkLayerPeer::OverlayHasMarks() const {
  return std::ranges::any_of(layer_.Groups(), [](const auto& group) {
    return std::ranges::any_of(group.second, &MarkOverlay::Holds);
  });
}

void QtMarkLayerPeer::Attach(QWidget& client) {
  StopWaiting(this);
  client_ = &client;
  overlay_ = new MarkOverlay(layer_, client);
  client.installEventFilter(this);
  if (client.window() != &client) client.window()->installEventFilter(this);
  overlay_->setVisible(OverlayHasMarks());
  overlay_->raise();
  PlaceTagWindows();
}

void QtMarkLayerPeer::MarksChanged(int, std::span<const Mark> before, std::span<const Mark> after) {
  if (!overlay_ || !form_.Get()) return;
  // Shown or hidden, the transparent overlay has every control beneath it repainted: it shows
  // only while it has marks to paint, and the tags, which have widgets of their own, keep it
  // hidden during a drag of one control.
  if (!OverlayHasMarks()) {
    overlay_->hide();
  } else if (overlay_->isHidden()) {
    // Shown, the overlay paints every mark.
    overlay_->show();
  } else {
    RepaintChanged(before, after);
  }
  const auto is_tag = [](const Mark& mark) { return mark.kind == Mark::Kind::Tag; };
  if (std::ranges::any_of(before, is_tag) || std::ranges::any_of(after, is_tag)) {
    PlaceTagWindows();
  }
}

void QtMarkLayerPeer::RepaintChanged(std::span<const Mark> before, std::span<const Mark> after) {
  ChangedArea changed(overlay_->rect());
  for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
    const bool was = i < before.size();
    const bool is = i < after.size();
    if (was && is && before[i] == after[i]) continue;
    if (was && MarkOverlay::Holds(before[i])) changed.Add(MarkOverlay::BoxOf(before[i]));
    if (is && MarkOverlay::Holds(after[i])) changed.Add(MarkOverlay::BoxOf(after[i]));
  }
  changed.Repaint(*overlay_);
}

void QtMarkLayerPeer::PlaceTagWindows() {
  size_t used = 0;
  size_t used_inside = 0;
  const bool showing = client_ && form_.Get() && client_->isVisible();
  if (showing) {
    const QScreen* screen = client_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    for (const auto& [group, marks] : layer_.Groups()) {
      for (const Mark& mark : marks) {
        const QRect box = MarkOverlay::BoxOf(mark);
        if (mark.kind != Mark::Kind::Tag || box.isEmpty() || !MarkLayer::Shows(mark)) continue;
        if (overlay_->Contains(mark)) {
          MarkTagWindow& tag =
              TagWidget(tags_inside_, used_inside++, MarkTagWindow::Kind::InsideForm);
          const bool shown = tag.isVisible();
          tag.ShowTag(mark, box);
          // Over every control and over the overlay's marks.
          if (!shown) tag.raise();
          continue;
        }
        QRect place(client_->mapToGlobal(box.topLeft()), box.size());
        if (!available.isEmpty()) {
          place.moveLeft(
              std::clamp(place.left(), available.left(),
                         std::max(available.left(), available.right() + 1 - place.width())));
          place.moveTop(
              std::clamp(place.top(), available.top(),
                         std::max(available.top(), available.bottom() + 1 - place.height())));
        }
        TagWidget(tag_windows_, used++, MarkTagWindow::Kind::OwnWindow).ShowTag(mark, place);
      }
    }
  }
  for (size_t i = used; i < tag_windows_.size(); ++i) {
    if (tag_windows_[i]) tag_windows_[i]->hide();
  }
  for (size_t i = used_inside; i < tags_inside_.size(); ++i) {
    if (tags_inside_[i]) tags_inside_[i]->hide();
  }
}

bool QtMarkLayerPeer::eventFilter(QObject* watched, QEvent* event) {
  if (!overlay_) return false;
  switch (event->type()) {
    case QEvent::ChildAdded: {
      // A widget put into the client area later would lie over the marks.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (watched == client_ && child != overlay_ && child->isWidgetType() &&
          !dynamic_cast<MarkTagWindow*>(child)) {
        overlay_->raise();
        for (const QPointer<MarkTagWindow>& tag : tags_inside_) {
          if (tag) tag->raise();
        }
      }
      break;
    }
    case QEvent::Resize:
      if (watched == client_) {
        overlay_->setGeometry(client_->rect());
        PlaceTagWindows();
      }
      break;
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
      // The tags beside the form go where it goes, and show while it does.
      PlaceTagWindows();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace formlib::qt
