#include "rtl/IniNameIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "rtl/AsciiCase.h"
#include "rtl/IniGrammar.h"

namespace formlib {
namespace {

// The word with its ASCII capitals in lower case: the high bit of each byte marks, through two
// additions that cannot carry between bytes, whether the byte lies in 'A'..'Z'.
std::uint64_t LowerCaseWord(std::uint64_t word) {
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::uint64_t low = word & kLowBits;
  const std::uint64_t at_least_a = low + 0x3F3F3F3F3F3F3F3FULL;  // 0x80 - 'A'
  const std::uint64_t above_z = low + 0x2525252525252525ULL;     // 0x7F - 'Z'
  const std::uint64_t capital = (at_least_a & ~above_z) & ~word & kHighBits;
  return word | (capital >> 2);
}

}  // namespace

bool IniNameIndex::SameName(std::string_view indexed, std::string_view trimmed) {
  indexed = ini::Trim(indexed);
  // Most names found are spelt as they were written: compare the bytes before the letters.
  return indexed.size() == trimmed.size() &&
         (indexed == trimmed ||
          std::equal(indexed.begin(), indexed.end(), trimmed.begin(),
                     [](char x, char y) { return AsciiLower(x) == AsciiLower(y); }));
}

// A hash of the name as SameName sees it (ASCII case folded), eight bytes at a time.
std::uint32_t IniNameIndex::NameHash(std::string_view trimmed) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = trimmed.size();
  const auto mix = [&hash](std::uint64_t word) {
    hash = (std::rotl(hash, 5) ^ LowerCaseWord(word)) * kMultiplier;
  };
  // Whole words with a load each. The last few bytes: in a name of a word or more, the word that
  // ends the name, shifted past the bytes already taken; in a shorter name, one by one.
  const std::string_view name = trimmed;
  for (; trimmed.size() >= sizeof(std::uint64_t); trimmed.remove_prefix(sizeof(std::uint64_t))) {
    std::uint64_t word;
    std::memcpy(&word, trimmed.data(), sizeof word);
    mix(word);
  }
  if (!trimmed.empty() && name.size() >= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + name.size() - sizeof word, sizeof word);
    mix(word >> (8 * (sizeof word - trimmed.size())));
  } else if (!trimmed.empty()) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(trimmed[i])} << (8 * i);
    }
    mix(word);
  }
  // A multiplication carries a byte's bits only upwards: mix the top back down.
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ULL;
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The start of a hash's probe sequence in a table of 2^n slots: the top bits of a Fibonacci
// multiplication, which spreads the many similar names of one file ("Key1", "Key2") apart.
std::size_t IniNameIndex::FirstSlot(std::uint32_t hash, std::size_t slot_count) {
  const int shift = 64 - std::countr_zero(slot_count);
  return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> shift);
}

void IniNameIndex::Rehash(std::size_t slot_count) {
  const std::vector<Slot> old_slots = std::exchange(slots_, std::vector<Slot>(slot_count));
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
