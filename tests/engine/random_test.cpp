/*
 * Checks that RandomBelow draws a value in [0, n) and advances the Random state by exactly one
 * step whatever n is, and that SeedRandom seeds from the time of day.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

namespace vq::engine {
namespace {

TEST(RandomBelow, FollowsTheGeneratorFromStateZero) {
  Random random;
  // From the default state 0, one call leaves the state at 1.
  const int32_t expected[] = {0, 0, 8, 2, 2, 6};
  EXPECT_EQ(RandomBelow(random, 10), expected[0]);
  EXPECT_EQ(random.randomState, 1u);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(RandomBelow(random, 10), expected[i]) << i;
}

TEST(RandomBelow, StaysBelowNAndStepsOnceWhateverN) {
  Random a{123456789u};
  Random b{123456789u};
  for (int32_t n : {1, 2, 7, 1000, 2147483647}) {
    const int32_t value = RandomBelow(a, n);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, n);
    // b steps alongside with n = 1. Equal states show that n never changes how far the state
    // moves.
    RandomBelow(b, 1);
    EXPECT_EQ(a.randomState, b.randomState);
  }
}

TEST(SeedRandom, TakesMillisecondsSinceMidnight) {
  Random random;
  SeedRandom(random);
  // 86 400 000 is the number of milliseconds in a day.
  EXPECT_LT(random.randomState, 86400000u);
}

}  // namespace
}  // namespace vq::engine
