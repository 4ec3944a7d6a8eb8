/*
 * Insert, Remove and Meeting turn a rectangle into cell keys through ForEachCell, whose refusal
 * sends a child to large_ instead of the grid. Peers are held as bare pointers, and Remove needs
 * the rectangle Insert was given, or entries stay behind in cells. Meeting asks the peers for
 * their bounds and order at the time of the query.
 */
#include "GraphicIndex.h"

#include <algorithm>

#include "GraphicPeer.h"

namespace formlib::qt {

namespace {

void Erase(std::vector<GraphicPeer*>& peers, GraphicPeer* peer) {
  const auto found = std::find(peers.begin(), peers.end(), peer);
  if (found != peers.end()) peers.erase(found);
}

}  // namespace

template <typename Each>
bool GraphicIndex::ForEachCell(const QRect& rect, std::int64_t most, Each each) {
  // Shifting rounds down for negative positions too: x from -1 to 300 covers columns -1 to 2.
  const std::int64_t left = rect.left() >> kCellShift;
  const std::int64_t right = rect.right() >> kCellShift;
  const std::int64_t top = rect.top() >> kCellShift;
  const std::int64_t bottom = rect.bottom() >> kCellShift;
  // Counted before the first call of each, so a refusal leaves nothing half listed.
  if ((right - left + 1) * (bottom - top + 1) > most) return false;
  for (std::int64_t row = top; row <= bottom; ++row) {
    for (std::int64_t column = left; column <= right; ++column) each((row << 32) ^ column);
  }
  return true;
}

void GraphicIndex::Insert(GraphicPeer* peer, const QRect& rect) {
  if (rect.isEmpty()) return;
  if (!ForEachCell(rect, kMostCellsOfAChild,
                   [&](std::int64_t key) { cells_[key].push_back(peer); })) {
    large_.push_back(peer);
  }
}

void GraphicIndex::Remove(GraphicPeer* peer, const QRect& rect) {
  if (rect.isEmpty()) return;
  const bool in_cells = ForEachCell(rect, kMostCellsOfAChild, [&](std::int64_t key) {
    const auto cell = cells_.find(key);
    if (cell == cells_.end()) return;
    Erase(cell->second, peer);
    if (cell->second.empty()) cells_.erase(cell);
  });
  if (!in_cells) Erase(large_, peer);
}

std::vector<GraphicPeer*> GraphicIndex::Meeting(const QRect& area) const {
  std::vector<GraphicPeer*> found;
  const auto take = [&](const std::vector<GraphicPeer*>& peers) {
    for (GraphicPeer* peer : peers) {
      if (peer->IndexedBounds().intersects(area)) found.push_back(peer);
    }
  };
  take(large_);
  const bool by_cells = ForEachCell(area, kMostCellsOfAnArea, [&](std::int64_t key) {
    if (const auto cell = cells_.find(key); cell != cells_.end()) take(cell->second);
  });
  // For a huge area, walking the occupied cells replaces looking up each possible key.
  if (!by_cells) {
    for (const auto& [key, peers] : cells_) take(peers);
  }
  // A child in several cells is found several times; unique drops only neighbours, so the sort
  // must bring its copies together.
  std::sort(found.begin(), found.end(),
            [](const GraphicPeer* a, const GraphicPeer* b) { return a->Order() < b->Order(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace formlib::qt
