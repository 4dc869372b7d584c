// The key store's hashing and open addressing.
#include "tools/levels/KeyStore.h"

namespace tulie::levels {

KeyStore::KeyStore(std::size_t words) : words_(words), slots_(1u << 12, 0) {}

namespace {

// A slot holds the key's number + 1 in its low half and the top half of the key's hash in its
// high half, so most slots that hold another key are passed over without reading that key.
constexpr std::uint64_t Slot(std::uint64_t hash, std::uint32_t number) {
  return (hash & 0xFFFFFFFF00000000ull) | (number + 1u);
}

constexpr std::uint32_t NumberIn(std::uint64_t slot) {
  return static_cast<std::uint32_t>(slot) - 1u;
}

}  // namespace

bool KeyStore::Holds(std::uint64_t slot, std::uint64_t hash, const std::uint64_t* key) const {
  if ((slot ^ hash) >> 32 != 0) return false;
  const std::uint64_t* stored = At(NumberIn(slot));
  for (std::size_t i = 0; i < words_; ++i)
    if (stored[i] != key[i]) return false;
  return true;
}

std::pair<std::uint32_t, bool> KeyStore::Insert(const std::uint64_t* key, std::uint64_t hash) {
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  std::size_t slot = hash & (slots_.size() - 1);
  while (slots_[slot] != 0) {
    if (Holds(slots_[slot], hash, key)) return {NumberIn(slots_[slot]), false};
    slot = (slot + 1) & (slots_.size() - 1);
  }
  packed_.insert(packed_.end(), key, key + words_);
  slots_[slot] = Slot(hash, static_cast<std::uint32_t>(size_));
  return {static_cast<std::uint32_t>(size_++), true};
}

std::uint32_t KeyStore::Find(const std::uint64_t* key) const {
  const std::uint64_t hash = Hash(key);
  std::size_t slot = hash & (slots_.size() - 1);
  while (slots_[slot] != 0) {
    if (Holds(slots_[slot], hash, key)) return NumberIn(slots_[slot]);
    slot = (slot + 1) & (slots_.size() - 1);
  }
  return kAbsent;
}

std::uint64_t KeyStore::Hash(const std::uint64_t* key) const {
  // Each word is folded in and mixed through a full 64-bit finaliser, so keys that differ in a
  // few bits land far apart.
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 0; i < words_; ++i) {
    h ^= key[i];
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
  }
  return h;
}

void KeyStore::Grow() {
  std::vector<std::uint64_t> bigger(slots_.size() * 2, 0);
  for (const std::uint64_t taken : slots_) {
    if (taken == 0) continue;
    std::size_t slot = Hash(At(NumberIn(taken))) & (bigger.size() - 1);
    while (bigger[slot] != 0) slot = (slot + 1) & (bigger.size() - 1);
    bigger[slot] = taken;
  }
  slots_.swap(bigger);
}

}  // namespace tulie::levels
