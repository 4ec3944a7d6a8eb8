#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace formlib {

// Finds the names of an INI file (section or key names) without regard to ASCII case and
// surrounding blanks. It stores only positions (of a section, of a line) with the name's hash;
// the names stay in the document's text and are read through a NameAt callback, a function from
// a position to its name, so that an index of millions of keys costs no allocation per key.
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
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t position = kEmpty;
  };
  static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);

  static bool SameName(std::string_view a, std::string_view b);
  static std::uint64_t NameHash(std::string_view name);
  static std::size_t FirstSlot(std::uint64_t hash, std::size_t slot_count);

  // The slot holding name, or the empty slot where it would go.
  template <typename NameAt>
  std::size_t SlotOf(std::string_view name, std::uint64_t hash, NameAt name_at) const;
  void Grow();

  std::vector<Slot> slots_;  // open addressing, a power of two in size, at most half full
  std::size_t count_ = 0;
};

template <typename NameAt>
std::size_t IniNameIndex::SlotOf(std::string_view name, std::uint64_t hash, NameAt name_at) const {
  for (std::size_t slot = FirstSlot(hash, slots_.size());;
       slot = (slot + 1) & (slots_.size() - 1)) {
    const Slot& candidate = slots_[slot];
    if (candidate.position == kEmpty ||
        (candidate.hash == hash && SameName(name_at(candidate.position), name))) {
      return slot;
    }
  }
}

template <typename NameAt>
std::optional<std::size_t> IniNameIndex::Find(std::string_view name, NameAt name_at) const {
  if (slots_.empty()) {
    return std::nullopt;
  }
  const std::size_t position = slots_[SlotOf(name, NameHash(name), name_at)].position;
  if (position == kEmpty) {
    return std::nullopt;
  }
  return position;
}

template <typename NameAt>
bool IniNameIndex::Insert(std::string_view name, std::size_t position, NameAt name_at) {
  if ((count_ + 1) * 2 > slots_.size()) {
    Grow();
  }
  const std::uint64_t hash = NameHash(name);
  Slot& slot = slots_[SlotOf(name, hash, name_at)];
  if (slot.position != kEmpty) {
    return false;
  }
  slot = Slot{hash, position};
  ++count_;
  return true;
}

}  // namespace formlib
