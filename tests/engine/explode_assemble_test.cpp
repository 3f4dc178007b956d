// "Explode" and "Assemble": random velocities, straight flights, fading.

#include "engine/effects.h"
#include "engine/random.h"
#include "tests/engine/effect_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vq::engine {
namespace {

struct Velocity {
  int32_t vx;
  int32_t vy;
};

/// A character's velocity, read off its action of the given frame and displacement.
Velocity VelocityOf(const ActionList& list, int32_t charIndex, int32_t frame, int32_t steps) {
  // Returns the offset from the origin divided by steps, with integer division. With steps 1 it is
  // the displacement itself.
  for (const CharAction& action : ActionsOf(list, charIndex)) {
    if (action.frame == frame) {
      return {(action.txfm.x - kOriginX) / steps, (action.txfm.y - kOriginY) / steps};
    }
  }
  ADD_FAILURE() << "no action for character " << charIndex << " in frame " << frame;
  return {0, 0};
}

/// A state whose next RandomBelow(range) gives value.
uint32_t StateDrawing(int32_t range, int32_t value) {
  // Tries states upward from 0 and returns the first one whose next draw equals value.
  for (uint32_t state = 0;; ++state) {
    Random probe{state};
    if (RandomBelow(probe, range) == value) return state;
  }
}

TEST(ExplodeTest, FromStateZeroTheFirstVelocitiesAreMinusFiveMinusFiveAndThreeMinusThree) {
  Random random{0};
  ActionList list;
  EffectExplode(Context(2, &random), 0, 50, list, true);
  // Two characters times 50 steps give 100 actions, with the characters interleaved frame by
  // frame.
  ASSERT_EQ(list.size(), 100u);
  // The first step already moves one velocity step out.
  EXPECT_EQ(list[0].charIndex, 0);
  EXPECT_EQ(list[0].txfm.x, kOriginX - 5);
  EXPECT_EQ(list[0].txfm.y, kOriginY - 5);
  EXPECT_EQ(list[1].charIndex, 1);
  EXPECT_EQ(list[1].txfm.x, kOriginX + 3);
  EXPECT_EQ(list[1].txfm.y, kOriginY - 3);
}

TEST(ExplodeAssembleTest, EachCallDrawsTwicePerCharacterXThenYBeforeAnyAction) {
  for (bool assemble : {false, true}) {
    for (int32_t charCount : {1, 9, 45}) {
      SCOPED_TRACE(testing::Message() << (assemble ? "Assemble" : "Explode") << " with "
                                      << charCount << " characters");
      // Explode draws from 10 values and Assemble from 8. A draw becomes RandomBelow(range) −
      // range / 2, with 0 replaced by 1, as the component lambda repeats.
      const int32_t range = assemble ? 8 : 10;
      Random random{987654321u};
      Random expected = random;
      auto component = [&] {
        const int32_t d = RandomBelow(expected, range) - range / 2;
        return d == 0 ? 1 : d;
      };
      std::vector<Velocity> velocities;
      for (int32_t i = 0; i < charCount; ++i) {
        const int32_t vx = component();
        velocities.push_back({vx, component()});
      }
      ActionList list;
      if (assemble) {
        EffectAssemble(Context(charCount, &random), 0, 50, list, true);
      } else {
        EffectExplode(Context(charCount, &random), 0, 50, list, true);
      }
      // x then y for each character, all drawn before any action is built. The end state therefore
      // matches this replay exactly.
      EXPECT_EQ(random.randomState, expected.randomState);
      EXPECT_EQ(list.size(), static_cast<size_t>(charCount) * 50);
      for (int32_t i = 0; i < charCount; ++i) {
        // Explode's first frame is one step out, Assemble's last frame too.
        const Velocity v = VelocityOf(list, i, assemble ? 49 : 0, 1);
        EXPECT_EQ(v.vx, velocities[i].vx) << i;
        EXPECT_EQ(v.vy, velocities[i].vy) << i;
      }
    }
  }
}

TEST(ExplodeAssembleTest, AVelocityComponentIsNeverZero) {
  for (bool assemble : {false, true}) {
    const int32_t range = assemble ? 8 : 10;
    // The chosen state's first draw is range / 2, which gives d = 0 and so a vx of 1.
    Random random{StateDrawing(range, range / 2)};
    ActionList list;
    if (assemble) {
      EffectAssemble(Context(1, &random), 0, 50, list, false);
    } else {
      EffectExplode(Context(1, &random), 0, 50, list, false);
    }
    EXPECT_EQ(VelocityOf(list, 0, assemble ? 49 : 0, 1).vx, 1) << range;
  }
}

TEST(ExplodeAssembleTest, VelocitiesTakeExactlyTheirNonZeroValues) {
  Random random{4242};
  ActionList explode;
  // 300 characters are enough to meet every value. Assemble continues from the state Explode left.
  EffectExplode(Context(300, &random), 0, 50, explode, true);
  ActionList assemble;
  EffectAssemble(Context(300, &random), 0, 50, assemble, true);
  std::set<int32_t> outward;
  std::set<int32_t> inward;
  for (int32_t i = 0; i < 300; ++i) {
    const Velocity out = VelocityOf(explode, i, 0, 1);
    outward.insert({out.vx, out.vy});
    const Velocity in = VelocityOf(assemble, i, 49, 1);
    inward.insert({in.vx, in.vy});
  }
  // Explode's range 10 gives −5..4 without 0, and Assemble's range 8 gives −4..3 without 0. Both x
  // and y go into each set.
  EXPECT_EQ(outward, (std::set<int32_t>{-5, -4, -3, -2, -1, 1, 2, 3, 4}));
  EXPECT_EQ(inward, (std::set<int32_t>{-4, -3, -2, -1, 1, 2, 3}));
}

struct FadeCase {
  int32_t step;
  int32_t level;
};

// Step 5 gives 230: the product 5 × -(255 / 50) is carried with a 64-bit significand; a
// double product would give -25.5 and 229.
constexpr FadeCase kFadeLevels[] = {{0, 255},  {1, 250}, {5, 230}, {6, 224},
                                    {25, 128}, {45, 26}, {49, 5},  {50, 0}};

TEST(ExplodeTest, FadesOutStepByStep) {
  Random random{1};
  ActionList list;
  EffectExplode(Context(1, &random), 0, 50, list, true);
  ASSERT_EQ(list.size(), 50u);
  // With one character, list index, frame and fade step coincide. Step 50 has no frame among 0..49
  // and is skipped.
  for (const FadeCase& c : kFadeLevels) {
    if (c.step > 49) continue;
    EXPECT_EQ(list[c.step].frame, c.step);
    EXPECT_EQ(list[c.step].txfm.multA, c.level) << "step " << c.step;
  }
}

TEST(AssembleTest, FadesInStepByStepFromTheFirstFrame) {
  Random random{1};
  ActionList list;
  EffectAssemble(Context(1, &random), 0, 50, list, true);
  ASSERT_EQ(list.size(), 50u);
  // Assemble runs the fade backwards: frame 50 − s has the level of step s. So frame 0 holds step
  // 50 (alpha 0) and frame 49 holds step 1 (alpha 250).
  for (const FadeCase& c : kFadeLevels) {
    if (c.step < 1) continue;
    EXPECT_EQ(list[50 - c.step].frame, 50 - c.step);
    EXPECT_EQ(list[50 - c.step].txfm.multA, c.level) << "step " << c.step;
  }
}

TEST(ExplodeTest, OneCharacterFliesOutOneVelocityStepPerFrame) {
  Random random{0};
  ActionList list;
  // A start frame of 10 shifts every frame. After step s the character stands (s + 1) × (−5) from
  // the origin on both axes.
  EffectExplode(Context(1, &random), 10, 50, list, true);
  ASSERT_EQ(list.size(), 50u);
  for (int32_t s = 0; s < 50; ++s) {
    EXPECT_EQ(list[s].frame, 10 + s);
    EXPECT_EQ(list[s].txfm.x, kOriginX - 5 * (s + 1)) << s;
    EXPECT_EQ(list[s].txfm.y, kOriginY - 5 * (s + 1)) << s;
  }
}

TEST(AssembleTest, OneCharacterFliesInFromFiftyStepsOut) {
  Random random{0};  // Assemble draws (-4, -4) first from state 0
  ActionList list;
  EffectAssemble(Context(1, &random), 0, 50, list, true);
  ASSERT_EQ(list.size(), 50u);
  const Velocity v = VelocityOf(list, 0, 49, 1);
  for (int32_t f = 0; f < 50; ++f) {
    EXPECT_EQ(list[f].frame, f);
    // Frame f stands 50 − f velocity steps out. Frame 0 is fifty steps away and frame 49 is one,
    // so the origin itself is never reached within the list.
    EXPECT_EQ(list[f].txfm.x, kOriginX + (50 - f) * v.vx) << f;
    EXPECT_EQ(list[f].txfm.y, kOriginY + (50 - f) * v.vy) << f;
  }
  EXPECT_EQ(list.front().txfm.multA, 0);
  EXPECT_EQ(list.back().txfm.multA, 250);
}

TEST(AssembleTest, ListIsInFrameOrderWithAscendingCharactersWithinAFrame) {
  for (int32_t charCount : {2, 12, 45, 10000}) {
    SCOPED_TRACE(charCount);
    Random random{31337};
    ActionList list;
    EffectAssemble(Context(charCount, &random), 0, 50, list, true);
    ASSERT_EQ(list.size(), static_cast<size_t>(charCount) * 50);
    for (size_t k = 0; k < list.size(); ++k) {
      // Entry k is frame k / charCount and character k % charCount, which is the frame-major
      // order.
      ASSERT_EQ(list[k].frame, static_cast<int32_t>(k) / charCount) << k;
      ASSERT_EQ(list[k].charIndex, static_cast<int32_t>(k) % charCount) << k;
    }
  }
}

TEST(ExplodeAssembleTest, FadeSetsTheColourTermsAndItsAbsenceClearsAllFlags) {
  for (bool fade : {true, false}) {
    for (bool assemble : {false, true}) {
      SCOPED_TRACE(testing::Message() << "fade " << fade << (assemble ? " Assemble" : " Explode"));
      Random random{5};
      ActionList list;
      if (assemble) {
        EffectAssemble(Context(3, &random), 0, 50, list, fade);
      } else {
        EffectExplode(Context(3, &random), 0, 50, list, fade);
      }
      for (const CharAction& action : list) {
        const TxfmRec& r = action.txfm;
        // Scale stays 100 % throughout. Both colour flags follow fade, and with fade only alpha
        // varies: the add terms are 0 and RGB multiply is 255.
        ASSERT_EQ(r.scaleX, 100);
        ASSERT_EQ(r.scaleY, 100);
        ASSERT_EQ(r.hasAdd, fade);
        ASSERT_EQ(r.hasMult, fade);
        if (fade) {
          ASSERT_EQ(r.addR | r.addG | r.addB | r.addA, 0);
          ASSERT_EQ(r.multR, 255);
          ASSERT_EQ(r.multG, 255);
          ASSERT_EQ(r.multB, 255);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vq::engine
