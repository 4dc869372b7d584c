// The program's one pseudo-random generator: a 24-bit linear congruential generator.
#include "game/Random.h"

#include <cstdint>
#include <cstring>

namespace tulie {

namespace {
constexpr std::uint32_t kMask = 0xFFFFFF;  // 24 bits of state
constexpr std::uint32_t kMultiplier = 0x43FD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
}  // namespace

void Random::Randomize(double secondsSinceMidnight) {
  // Fold every bit of the time, fractions included, into 16 bits and put them in the middle of
  // the state; keeping the low byte means two reseeds in the same second still differ when a
  // number was drawn between them.
  // (memcpy rather than std::bit_cast, which the browser build's library lacks.)
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof secondsSinceMidnight);
  std::memcpy(&bits, &secondsSinceMidnight, sizeof bits);
  std::uint32_t folded = static_cast<std::uint32_t>(bits >> 32) ^ static_cast<std::uint32_t>(bits);
  folded = (folded ^ (folded >> 16)) & 0xFFFF;
  state_ = ((folded << 8) | (state_ & 0xFF)) & kMask;
}

double Random::Rnd() {
  state_ = (state_ * kMultiplier + kIncrement) & kMask;
  return static_cast<double>(state_) / static_cast<double>(kMask + 1);
}

}  // namespace tulie
