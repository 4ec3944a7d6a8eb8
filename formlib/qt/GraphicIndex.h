#pragma once

// GraphicIndex: where the graphic children painted by one widget lie, so that a paint or the
// pointer finds the few that matter without a walk over all of them (a form may hold thousands
// of labels). A grid of square cells lists the children that meet each cell; a child that would
// fill many cells is listed apart and looked at every time. Children come out in the order they
// lie in, the bottom one first.

#include <QRect>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace formlib::qt {

class GraphicPeer;

class GraphicIndex {
 public:
  // Lists `peer` at `rect`; an empty rectangle is not listed.
  void Insert(GraphicPeer* peer, const QRect& rect);
  // Takes `peer` out; `rect` is the rectangle it was listed at.
  void Remove(GraphicPeer* peer, const QRect& rect);
  // The listed children whose rectangles meet `area`, bottom first.
  std::vector<GraphicPeer*> Meeting(const QRect& area) const;

 private:
  static constexpr int kCellShift = 7;  // cells of 128 pixels
  // A child listed in more cells is listed apart; a larger area is looked for in every cell.
  static constexpr std::int64_t kMostCellsOfAChild = 64;
  static constexpr std::int64_t kMostCellsOfAnArea = 4096;

  // Runs `each` for the key of every cell `rect` meets; false when they are more than `most`.
  template <typename Each>
  static bool ForEachCell(const QRect& rect, std::int64_t most, Each each);

  std::unordered_map<std::int64_t, std::vector<GraphicPeer*>> cells_;
  std::vector<GraphicPeer*> large_;
};

}  // namespace formlib::qt
