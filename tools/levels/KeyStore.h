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

  // The key's number and whether it was new.
  std::pair<std::uint32_t, bool> Insert(const std::uint64_t* key);
  // The key's number, or kAbsent.
  std::uint32_t Find(const std::uint64_t* key) const;

 private:
  std::uint64_t Hash(const std::uint64_t* key) const;
  void Grow();

  std::size_t words_;
  std::size_t size_ = 0;
  std::vector<std::uint64_t> packed_;
  std::vector<std::uint32_t> slots_;  // number + 1, or 0 for an empty slot
};

}  // namespace tulie::levels
