// The key store's hashing and open addressing.
#include "tools/levels/KeyStore.h"

#include <algorithm>

namespace tulie::levels {

KeyStore::KeyStore(std::size_t words) : words_(words), slots_(1u << 12, 0) {}

std::pair<std::uint32_t, bool> KeyStore::Insert(const std::uint64_t* key) {
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  std::size_t slot = Hash(key) & (slots_.size() - 1);
  while (slots_[slot] != 0) {
    if (std::equal(key, key + words_, At(slots_[slot] - 1))) return {slots_[slot] - 1, false};
    slot = (slot + 1) & (slots_.size() - 1);
  }
  packed_.insert(packed_.end(), key, key + words_);
  slots_[slot] = static_cast<std::uint32_t>(++size_);
  return {static_cast<std::uint32_t>(size_ - 1), true};
}

std::uint32_t KeyStore::Find(const std::uint64_t* key) const {
  std::size_t slot = Hash(key) & (slots_.size() - 1);
  while (slots_[slot] != 0) {
    if (std::equal(key, key + words_, At(slots_[slot] - 1))) return slots_[slot] - 1;
    slot = (slot + 1) & (slots_.size() - 1);
  }
  return kAbsent;
}

std::uint64_t KeyStore::Hash(const std::uint64_t* key) const {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 0; i < words_; ++i) {
    h ^= key[i];
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return h ^ (h >> 29);
}

void KeyStore::Grow() {
  std::vector<std::uint32_t> bigger(slots_.size() * 2, 0);
  for (std::uint32_t number = 1; number <= size_; ++number) {
    std::size_t slot = Hash(At(number - 1)) & (bigger.size() - 1);
    while (bigger[slot] != 0) slot = (slot + 1) & (bigger.size() - 1);
    bigger[slot] = number;
  }
  slots_.swap(bigger);
}

}  // namespace tulie::levels
