#include "rtl/IniNameIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "rtl/IniGrammar.h"

namespace formlib {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IniNameIndex::SameName(std::string_view a, std::string_view b) {
  a = ini::Trim(a);
  b = ini::Trim(b);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// FNV-1a of the name as SameName sees it.
std::uint64_t IniNameIndex::NameHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : ini::Trim(name)) {
    hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211ULL;
  }
  return hash;
}

// The start of a hash's probe sequence in a table of 2^n slots: the top bits of a Fibonacci
// multiplication, which spreads the many similar names of one file ("Key1", "Key2") apart.
std::size_t IniNameIndex::FirstSlot(std::uint64_t hash, std::size_t slot_count) {
  const int shift = 64 - std::countr_zero(slot_count);
  return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> shift);
}

void IniNameIndex::Grow() {
  const std::vector<Slot> old_slots =
      std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, slots_.size() * 2)));
  for (const Slot& slot : old_slots) {
    if (slot.position == kEmpty) {
      continue;
    }
    std::size_t index = FirstSlot(slot.hash, slots_.size());
    while (slots_[index].position != kEmpty) {
      index = (index + 1) & (slots_.size() - 1);
    }
    slots_[index] = slot;
  }
}

}  // namespace formlib
