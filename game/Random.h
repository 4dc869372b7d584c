// The program's one pseudo-random generator: reseeded from the clock by the menu, drawn by the
// level start.
#pragma once

#include <cstdint>

namespace tulie {

class Random {
 public:
  // Reseed from the time of day in seconds since midnight (fractions count).
  void Randomize(double secondsSinceMidnight);
  // Next value in [0, 1).
  double Rnd();

 private:
  std::uint32_t state_ = 0x50000;  // a fixed start, so an unseeded run is still reproducible
};

}  // namespace tulie
