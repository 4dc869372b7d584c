// The program's one pseudo-random generator: range, reproducibility, reseeding and spread.
#include <gtest/gtest.h>

#include <array>

#include "game/Random.h"
#include "game/Rules.h"

namespace tulie {
namespace {

TEST(Random, DrawsStayInUnitIntervalAndSpreadOverTracks) {
  Random rng;
  std::array<int, 7> tracks{};
  for (int i = 0; i < 50000; ++i) {
    const double r = rng.Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ++tracks[LevelTrackNumber(r)];
  }
  EXPECT_EQ(tracks[0] + tracks[1], 0);
  for (int n = 2; n <= 6; ++n) EXPECT_NEAR(tracks[n], 10000, 500) << "track " << n;
}

TEST(Random, SameSeedSameSequenceOtherSeedOther) {
  Random a, b, c;
  a.Randomize(45296.25);
  b.Randomize(45296.25);
  c.Randomize(45297.25);
  bool cDiffers = false;
  for (int i = 0; i < 10; ++i) {
    const double x = a.Rnd();
    EXPECT_EQ(x, b.Rnd());
    cDiffers = cDiffers || x != c.Rnd();
  }
  EXPECT_TRUE(cDiffers);
}

TEST(Random, ReseedsAtNearbyTimesGiveDifferentFirstTracks) {
  // The menu reseeds on every activation; a player coming back a few seconds later should not
  // hear the same first track every time.
  std::array<int, 7> firstTracks{};
  for (int second = 0; second < 200; ++second) {
    Random rng;
    rng.Randomize(36000.0 + second);
    ++firstTracks[LevelTrackNumber(rng.Rnd())];
  }
  for (int n = 2; n <= 6; ++n) EXPECT_GT(firstTracks[n], 10) << "track " << n;
}

}  // namespace
}  // namespace tulie
