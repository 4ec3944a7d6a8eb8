#pragma once

// GraphicChildIndex: where the visible graphic children of one windowed control lie, so that
// the child under the pointer, or the children a paint meets, are found without a walk over all
// of them (a form may hold thousands of labels). A grid of square cells lists the children that
// meet each cell; a child that would fill many cells is listed apart and looked at every time.
// Children come out in the order they lie in, the bottom one first. The index holds no control:
// the parent lists a child while it is its parent and takes it out before it leaves.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/Types.h"

namespace formlib {

class TControl;
class TGraphicControl;

class GraphicChildIndex {
 public:
  // Lists `child` above every child listed so far, where it lies now (nowhere while it is hidden
  // or empty).
  void Add(TGraphicControl& child);
  // Takes `child` out; a control that is not listed is ignored. Takes a TControl, since a child
  // being destroyed is no longer a graphic control by the time it leaves its parent.
  void Remove(const TControl& child);
  // Lists a listed `child` again where it lies now, at its place among the others; a control
  // that is not listed is ignored.
  void Update(const TControl& child);

  // The listed children whose rectangles meet `area`, bottom first.
  std::vector<TGraphicControl*> Meeting(const TBounds& area) const;
  // The same for the area made of `areas`: each child once, bottom first.
  std::vector<TGraphicControl*> Meeting(std::span<const TBounds> areas) const;
  // The topmost listed child whose rectangle holds `point`; null for none.
  TGraphicControl* TopmostAt(TPoint point) const;

 private:
  // A rectangle in 64 bits, right and bottom excluded: the model keeps bounds of any size.
  struct Area {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Meets(const Area& other) const;
    friend bool operator==(const Area&, const Area&) = default;
  };
  struct Entry {
    TGraphicControl* child;
    std::uint64_t order;  // a higher one lies on top
    Area area;            // empty while not shown
  };

  static constexpr int kCellShift = 7;  // cells of 128 pixels
  // A child listed in more cells is listed apart; a larger area is looked for in every cell.
  static constexpr std::int64_t kMostCellsOfAChild = 64;
  static constexpr std::int64_t kMostCellsOfAnArea = 4096;

  static Area AreaOf(const TControl& child);
  static Area AreaOf(const TBounds& bounds);
  // Runs `each` for the key of every cell `area` meets; false when they are more than `most`.
  template <typename Each>
  static bool ForEachCell(const Area& area, std::int64_t most, Each each);
  void Place(Entry& entry);
  void Unplace(const Entry& entry);
  std::vector<const Entry*> EntriesMeeting(const Area& area) const;
  static std::vector<TGraphicControl*> ChildrenOf(std::vector<const Entry*> entries);

  std::unordered_map<const TControl*, Entry> entries_;
  std::unordered_map<std::int64_t, std::vector<const Entry*>> cells_;
  std::vector<const Entry*> large_;
  std::uint64_t next_order_ = 0;
};

}  // namespace formlib
