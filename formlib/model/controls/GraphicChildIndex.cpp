/*
 * Finds the visible children that meet a rectangle or a point through a hash of square cells. Add,
 * Remove and Update keep three structures in step: entries_ owns the records, while cells_ and
 * large_ hold pointers into it, which stay valid until that record is erased. A query collects
 * candidates from large_ and from the cells, tests each for a real overlap, then sorts them by
 * order and drops repeats.
 */
#include "controls/GraphicChildIndex.h"

#include <algorithm>

#include "controls/Control.h"

namespace formlib {

namespace {

template <typename Item>
void Erase(std::vector<Item>& items, Item item) {
  const auto found = std::find(items.begin(), items.end(), item);
  if (found != items.end()) items.erase(found);
}

}  // namespace

// Right and bottom are excluded, so areas that only touch do not meet: one ending at x = 128
// misses one starting there.
bool GraphicChildIndex::Area::Meets(const Area& other) const {
  return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

// The sums are made in 64 bits, so a left near the int limit plus a width cannot overflow.
GraphicChildIndex::Area GraphicChildIndex::AreaOf(const TBounds& bounds) {
  return {bounds.left, bounds.top, std::int64_t{bounds.left} + bounds.width,
          std::int64_t{bounds.top} + bounds.height};
}

GraphicChildIndex::Area GraphicChildIndex::AreaOf(const TControl& child) {
  // The all-zero area counts as empty: a hidden child keeps its entry and its order but stands in
  // no cell.
  if (!child.Visible()) return {};
  return AreaOf(TBounds{child.Left(), child.Top(), child.Width(), child.Height()});
}

template <typename Each>
bool GraphicChildIndex::ForEachCell(const Area& area, std::int64_t most, Each each) {
  const std::int64_t left = area.left >> kCellShift;
  // The right edge is excluded, hence the - 1: an area from 0 to 128 fills column 0 alone, one to
  // 129 also column 1. The shift rounds down, so x = -1 falls in column -1.
  const std::int64_t right = (area.right - 1) >> kCellShift;
  const std::int64_t top = area.top >> kCellShift;
  const std::int64_t bottom = (area.bottom - 1) >> kCellShift;
  // Counted before the first call of `each`, so false means that no cell was visited.
  if ((right - left + 1) * (bottom - top + 1) > most) return false;
  for (std::int64_t row = top; row <= bottom; ++row) {
    for (std::int64_t column = left; column <= right; ++column) {
      // The row takes the upper 32 bits; the mask stops a negative column's sign bits from
      // spilling into them.
      each((row << 32) ^ (column & 0xFFFFFFFF));
    }
  }
  return true;
}

void GraphicChildIndex::Add(TGraphicControl& child) {
  Entry& entry = entries_[&child];
  entry = {&child, ++next_order_, AreaOf(child)};
  Place(entry);
}

void GraphicChildIndex::Remove(const TControl& child) {
  const auto found = entries_.find(&child);
  if (found == entries_.end()) return;
  // The cells point at this entry, so it leaves them before it is erased.
  Unplace(found->second);
  entries_.erase(found);
}

void GraphicChildIndex::Update(const TControl& child) {
  const auto found = entries_.find(&child);
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  const Area now = AreaOf(child);
  if (now == entry.area || (now.Empty() && entry.area.Empty())) return;
  // Unplace works out the cells from the stored area, so it must run before the new area replaces
  // the old one.
  Unplace(entry);
  entry.area = now;
  Place(entry);
}

void GraphicChildIndex::Place(Entry& entry) {
  if (entry.area.Empty()) return;
  const Entry* listed = &entry;
  // A child of 1024 by 1024 at 0, 0 fills 8 * 8 = 64 cells and is listed in them; one pixel wider
  // makes 72, and it goes to large_.
  if (!ForEachCell(entry.area, kMostCellsOfAChild,
                   [&](std::int64_t key) { cells_[key].push_back(listed); })) {
    large_.push_back(listed);
  }
}

void GraphicChildIndex::Unplace(const Entry& entry) {
  if (entry.area.Empty()) return;
  const bool in_cells = ForEachCell(entry.area, kMostCellsOfAChild, [&](std::int64_t key) {
    const auto cell = cells_.find(key);
    if (cell == cells_.end()) return;
    Erase(cell->second, &entry);
    // Dropping empty cells keeps the walk over all of cells_ in EntriesMeeting short.
    if (cell->second.empty()) cells_.erase(cell);
  });
  if (!in_cells) Erase(large_, &entry);
}

std::vector<const GraphicChildIndex::Entry*> GraphicChildIndex::EntriesMeeting(
    const Area& area) const {
  std::vector<const Entry*> found;
  if (area.Empty()) return found;
  const auto take = [&](const std::vector<const Entry*>& entries) {
    for (const Entry* entry : entries) {
      if (entry->area.Meets(area)) found.push_back(entry);
    }
  };
  take(large_);
  const bool by_cells = ForEachCell(area, kMostCellsOfAnArea, [&](std::int64_t key) {
    if (const auto cell = cells_.find(key); cell != cells_.end()) take(cell->second);
  });
  if (!by_cells) {
    for (const auto& [key, entries] : cells_) take(entries);
  }
  // A child that spans several cells is found once in each.
  std::sort(found.begin(), found.end(),
            [](const Entry* a, const Entry* b) { return a->order < b->order; });
  // Orders are unique, so after the sort the repeats of an entry are neighbours, as unique needs.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<TGraphicControl*> GraphicChildIndex::ChildrenOf(std::vector<const Entry*> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const Entry* a, const Entry* b) { return a->order < b->order; });
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  std::vector<TGraphicControl*> children;
  children.reserve(entries.size());
  for (const Entry* entry : entries) children.push_back(entry->child);
  return children;
}

std::vector<TGraphicControl*> GraphicChildIndex::Meeting(const TBounds& area) const {
  return ChildrenOf(EntriesMeeting(AreaOf(area)));
}

std::vector<TGraphicControl*> GraphicChildIndex::Meeting(std::span<const TBounds> areas) const {
  std::vector<const Entry*> found;
  for (const TBounds& area : areas) {
    const std::vector<const Entry*> meeting = EntriesMeeting(AreaOf(area));
    found.insert(found.end(), meeting.begin(), meeting.end());
  }
  return ChildrenOf(std::move(found));
}

TGraphicControl* GraphicChildIndex::TopmostAt(TPoint point) const {
  // A point is asked for as an area of one pixel; the last entry found has the highest order and
  // so lies on top.
  const std::vector<const Entry*> found = EntriesMeeting(AreaOf(TBounds{point.x, point.y, 1, 1}));
  return found.empty() ? nullptr : found.back()->child;
}

}  // namespace formlib
