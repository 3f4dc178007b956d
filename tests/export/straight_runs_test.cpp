// Held keys traded for straight lines within a tolerance: every whole frame stays within it,
// jumps stay jumps, and nothing changes without a tolerance.
#include "export/lottie/straight_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace vq::exports::lottie {
namespace {

// Number `i` of the value shown at a whole frame, as a player reads the keys.
double ShownAt(const std::vector<PropertyKey>& keys, uint32_t frame, std::size_t i = 0) {
  // Takes the last key at or before the frame, then interpolates toward the next key only when
  // this one says toNext: keys 0 at frame 0 and 5 at frame 10 show 3.5 at frame 7.
  std::size_t at = 0;
  while (at + 1 < keys.size() && keys[at + 1].frame <= frame) ++at;
  const PropertyKey& key = keys[at];
  if (!key.toNext || at + 1 == keys.size()) return key.value[i];
  const PropertyKey& next = keys[at + 1];
  const double along = double(frame - key.frame) / (next.frame - key.frame);
  return key.value[i] + (next.value[i] - key.value[i]) * along;
}

// Each pair becomes a key whose value has one number.
std::vector<PropertyKey> Held(const std::vector<std::pair<uint32_t, double>>& keys) {
  std::vector<PropertyKey> held;
  for (const auto& [frame, value] : keys) held.push_back({frame, {value}});
  return held;
}

TEST(StraightRuns, EveryFrameStaysWithinTheTolerance) {
  struct Case {
    const char* name;
    std::vector<PropertyKey> held;
    double tolerance;
    std::size_t mostKeys;
  };
  // Sixty frames each of a sine wave, steady motion at 1.5 per frame, and stairs rounded to whole
  // numbers.
  std::vector<std::pair<uint32_t, double>> wave, steady, stairs;
  for (uint32_t f = 0; f < 60; ++f) {
    wave.emplace_back(f, 10 * std::sin(f * 0.3));
    steady.emplace_back(f, 1.5 * f);
    stairs.emplace_back(f, std::round(0.4 * f));
  }
  // mostKeys of 2 means a single line from the first frame to the last.
  const std::vector<Case> cases = {
      {"steady motion becomes one line", Held(steady), 0.01, 2},
      {"a wave becomes a few lines", Held(wave), 0.5, 30},
      {"rounded stairs become a line", Held(stairs), 1, 2},
      {"a hold then a jump stays a jump", Held({{0, 0}, {10, 0.2}, {20, 50}, {21, 51}}), 1, 4},
  };
  for (const Case& c : cases) {
    const std::vector<PropertyKey> runs = StraightRuns(c.held, c.tolerance);
    EXPECT_LE(runs.size(), c.mostKeys) << c.name;
    // The runs must span the same frames as the held keys, and the last key cannot lead to
    // another.
    EXPECT_EQ(runs.front().frame, c.held.front().frame) << c.name;
    EXPECT_EQ(runs.back().frame, c.held.back().frame) << c.name;
    EXPECT_FALSE(runs.back().toNext) << c.name;
    // Every whole frame is checked, including those between keys, where a line interpolates.
    for (uint32_t f = c.held.front().frame; f <= c.held.back().frame; ++f) {
      EXPECT_NEAR(ShownAt(runs, f), ShownAt(c.held, f), c.tolerance + 1e-9)
          << c.name << ", frame " << f;
    }
  }
}

TEST(StraightRuns, NoToleranceOrNoLineKeepsTheHeldKeys) {
  // Values alternating by 10 leave no three keys on a line within 1, so every key stays and none
  // is interpolated; tolerance 0 keeps them all too.
  const std::vector<PropertyKey> wave = Held({{0, 0}, {1, 5}, {2, -5}, {3, 5}, {4, -5}});
  for (const double tolerance : {0.0, 1.0}) {
    const std::vector<PropertyKey> runs = StraightRuns(wave, tolerance);
    ASSERT_EQ(runs.size(), wave.size()) << tolerance;
    for (const PropertyKey& key : runs) EXPECT_FALSE(key.toNext) << tolerance;
  }
}

TEST(StraightRuns, EachNumberOfAValueIsHeldToTheTolerance) {
  // x moves steadily, y jumps halfway: no line may span the jump.
  std::vector<PropertyKey> held;
  // x rises 1 a frame; y holds 0 through frame 4 and then 20.
  for (uint32_t f = 0; f < 10; ++f) held.push_back({f, {double(f), f < 5 ? 0.0 : 20.0}});
  const std::vector<PropertyKey> runs = StraightRuns(held, 0.5);
  EXPECT_LT(runs.size(), held.size());
  for (uint32_t f = 0; f < 10; ++f) {
    EXPECT_NEAR(ShownAt(runs, f, 0), f, 0.5) << "frame " << f;
    // Exact equality: a line across the jump would show y between 0 and 20 on some frame.
    EXPECT_EQ(ShownAt(runs, f, 1), f < 5 ? 0.0 : 20.0) << "frame " << f;
  }
}

}  // namespace
}  // namespace vq::exports::lottie
