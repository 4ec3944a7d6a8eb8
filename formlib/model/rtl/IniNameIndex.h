#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rtl/IniGrammar.h"

namespace formlib {

// Finds the names of an INI file (section or key names) without regard to ASCII case and
// surrounding blanks. It stores only positions (of a section, of a line) with the name's hash;
// the names stay in the document's text and are read through a NameAt callback, a function from
// a position to its name, so that an index of millions of keys costs no allocation per key.
// Positions are below 2^32 - 1: a file of that many lines or sections would not fit in memory.
class IniNameIndex {
 public:
  // The position stored under `name`, which must be valid UTF-8.
  template <typename NameAt>
  std::optional<std::size_t> Find(std::string_view name, NameAt name_at) const;
  // Stores position under name unless the name is there already (the first one wins);
  // returns whether it did.
  template <typename NameAt>
  bool Insert(std::string_view name, std::size_t position, NameAt name_at);

 private:
  // Eight bytes, so that the table of a large file stays small beside the file's text.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = static_cast<std::uint32_t>(-1);

  // Whether a name in the index is `trimmed`, a name without blanks around it.
  static bool SameName(std::string_view indexed, std::string_view trimmed);
  // The hash of a name without blanks around it.
  static std::uint32_t NameHash(std::string_view trimmed);
  static std::size_t FirstSlot(std::uint32_t hash, std::size_t slot_count);

  // The slot holding the name (without blanks around it), or the empty slot where it would go.
  template <typename NameAt>
  std::size_t SlotOf(std::string_view trimmed, std::uint32_t hash, NameAt name_at) const;
  // Rehashes into a table of slot_count slots, a power of two.
  void Rehash(std::size_t slot_count);

  // Open addressing, a power of two in size, at most seven eighths full: a file's million short
  // keys then take twice the file's size at most, and the old table beside the new one while it
  // grows three times; a lookup probes a few slots of one cache line on average.
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

template <typename NameAt>
std::size_t IniNameIndex::SlotOf(std::string_view trimmed, std::uint32_t hash,
                                 NameAt name_at) const {
  for (std::size_t slot = FirstSlot(hash, slots_.size());;
       slot = (slot + 1) & (slots_.size() - 1)) {
    const Slot& candidate = slots_[slot];
    if (candidate.position == kEmpty ||
        (candidate.hash == hash && SameName(name_at(candidate.position), trimmed))) {
      return slot;
    }
  }
}

template <typename NameAt>
std::optional<std::size_t> IniNameIndex::Find(std::string_view name, NameAt name_at) const {
  if (slots_.empty()) {
    return std::nullopt;
  }
  const std::string_view trimmed = ini::Trim(name);
  const std::uint32_t position = slots_[SlotOf(trimmed, NameHash(trimmed), name_at)].position;
  if (position == kEmpty) {
    return std::nullopt;
  }
  return position;
}

template <typename NameAt>
bool IniNameIndex::Insert(std::string_view name, std::size_t position, NameAt name_at) {
  if ((count_ + 1) * 8 > slots_.size() * 7) {
    Rehash(std::max<std::size_t>(16, slots_.size() * 2));
  }
  const std::string_view trimmed = ini::Trim(name);
  const std::uint32_t hash = NameHash(trimmed);
  Slot& slot = slots_[SlotOf(trimmed, hash, name_at)];
  if (slot.position != kEmpty) {
    return false;
  }
  slot = Slot{hash, static_cast<std::uint32_t>(position)};
  ++count_;
  return true;
}

}  // namespace formlib
