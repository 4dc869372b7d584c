// Packed keys of a search, stored side by side and numbered in the order they were first added,
// with an open addressing table of their numbers to find a key again.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tulie::levels {

class KeyStore {
 public:
  static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

  explicit KeyStore(std::size_t words);

  std::size_t Words() const { return words_; }
  std::size_t Size() const { return size_; }
  const std::uint64_t* At(std::size_t index) const { return &packed_[index * words_]; }

  std::uint64_t Hash(const std::uint64_t* key) const;
  // Asks for the table slot of a key with this hash to be brought into the cache.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }

  // The key's number and whether it was new.
  std::pair<std::uint32_t, bool> Insert(const std::uint64_t* key) { return Insert(key, Hash(key)); }
  std::pair<std::uint32_t, bool> Insert(const std::uint64_t* key, std::uint64_t hash);
  // The key's number, or kAbsent.
  std::uint32_t Find(const std::uint64_t* key) const;

 private:
  bool Holds(std::uint64_t slot, std::uint64_t hash, const std::uint64_t* key) const;
  void Grow();

  std::size_t words_;
  std::size_t size_ = 0;
  std::vector<std::uint64_t> packed_;
  std::vector<std::uint64_t> slots_;  // hash and number + 1, or 0 for an empty slot
};

}  // namespace tulie::levels
