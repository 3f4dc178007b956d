// "Typewriter", "Randomizer" and "Roller": spacing, jitter and the shrinking entry.

#include "engine/effects.h"
#include "engine/random.h"
#include "tests/engine/effect_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace vq::engine {
namespace {

// A character count and each character's expected frame, counted from the start frame.
struct SpacingCase {
  int32_t charCount;
  std::vector<int32_t> frames;
};

// Frames of characters 0, 1, 2, ... with 50 frames: i × 50/n rounded once, ties to even
// (12.5 gives 12, 37.5 gives 38; for 12 characters 3 × 4.1666... gives 13, not 12).
const SpacingCase kSpacing[] = {
    {1, {0}},
    {4, {0, 12, 25, 38}},
    {9, {0, 6, 11, 17, 22, 28, 33, 39, 44}},
    {12, {0, 4, 8, 13, 17, 21, 25, 29, 33, 38, 42, 46}},
    {20, {0, 2, 5, 8, 10, 12, 15, 18, 20, 22, 25, 28, 30, 32, 35, 38, 40, 42, 45, 48}},
};

TEST(TypewriterTest, CharactersComeInAtEvenlySpacedFrames) {
  for (const SpacingCase& c : kSpacing) {
    SCOPED_TRACE(c.charCount);
    ActionList list;
    // The last argument is the fade flag; it is off here.
    EffectTypewriter(Context(c.charCount), 0, 50, list, false);
    EXPECT_EQ(FramesOf(list), c.frames);
    // One action per character, emitted in character order.
    for (int32_t i = 0; i < c.charCount; ++i) EXPECT_EQ(list[i].charIndex, i);
  }
}

TEST(TypewriterTest, WithMoreCharactersThanFramesSeveralShareAFrame) {
  ActionList list;
  EffectTypewriter(Context(100), 3, 50, list, false);
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[0].frame, 3);
  EXPECT_EQ(list[1].frame, 3);
  EXPECT_EQ(list[3].frame, 3 + 2);  // 1.5 rounds to 2
  EXPECT_EQ(list[5].frame, 3 + 2);  // 2.5 rounds to 2
  // 99 × 0.5 = 49.5 rounds to even 50, so the last character lands on start + 50, one past the 0
  // to 49 offsets that shorter texts use.
  EXPECT_EQ(list[99].frame, 3 + 50);
  EXPECT_TRUE(InPlaybackOrder(list));
}

TEST(TypewriterTest, EachCharacterAppearsAtRestWithANeutralMultiplyAndFadeChangesNothing) {
  ActionList faded;
  EffectTypewriter(Context(5), 0, 50, faded, true);
  ActionList plain;
  EffectTypewriter(Context(5), 0, 50, plain, false);
  // The fade flag makes no difference to the actions.
  EXPECT_EQ(faded, plain);
  TxfmRec expected;
  expected.scaleX = 100;
  expected.scaleY = 100;
  expected.x = kOriginX;
  expected.y = kOriginY;
  expected.hasMult = true;
  // A multiply of 255 on every channel leaves colours unchanged.
  expected.multR = expected.multG = expected.multB = expected.multA = 255;
  for (const CharAction& action : plain) EXPECT_EQ(action.txfm, expected);
}

TEST(RandomizerTest, JittersEveryFrameThenSnapsToRestAtFrameFiftyOne) {
  constexpr int32_t kChars = 20;
  // A fixed seed makes the draws repeatable.
  Random random{2024};
  ActionList list;
  EffectRandomizer(Context(kChars, &random), 0, 50, list, false);
  // Fifty jitter passes plus one pass that puts every character back at rest.
  ASSERT_EQ(list.size(), static_cast<size_t>(kChars) * 51);
  EXPECT_TRUE(InPlaybackOrder(list));
  std::set<int32_t> offsets;
  std::set<int32_t> frames;
  for (size_t k = 0; k < list.size(); ++k) {
    const CharAction& action = list[k];
    EXPECT_EQ(action.charIndex, static_cast<int32_t>(k % kChars));
    frames.insert(action.frame);
    if (k < static_cast<size_t>(kChars) * 50) {
      EXPECT_EQ(action.frame, static_cast<int32_t>(k / kChars));
      // The initializer list puts both the x and the y offset into the one set.
      offsets.insert({action.txfm.x - kOriginX, action.txfm.y - kOriginY});
    } else {
      EXPECT_EQ(action.frame, 51);
      EXPECT_EQ(action.txfm.x, kOriginX);
      EXPECT_EQ(action.txfm.y, kOriginY);
    }
    EXPECT_EQ(action.txfm.scaleX, 100);
    EXPECT_FALSE(action.txfm.hasAdd || action.txfm.hasMult);
  }
  EXPECT_EQ(frames.count(50), 0u);  // the last random places stand for two frames
  // Offsets run from -8 to 7, as RandomBelow(16) - 8 gives. Across 2000 draws, all 16 values
  // appear.
  EXPECT_EQ(*offsets.begin(), -8);
  EXPECT_EQ(*offsets.rbegin(), 7);
  EXPECT_EQ(offsets.size(), 16u);
}

TEST(RandomizerTest, DrawsPassByPassCharacterByCharacterXBeforeY) {
  Random random{99};
  // A copy of the generator replays the draws the effect should make, in order: frame by frame,
  // then character by character, x before y.
  Random expected = random;
  ActionList list;
  EffectRandomizer(Context(4, &random), 0, 50, list, false);
  for (size_t k = 0; k < 4 * 50; ++k) {
    const int32_t x = RandomBelow(expected, 16) - 8;
    const int32_t y = RandomBelow(expected, 16) - 8;
    ASSERT_EQ(list[k].txfm.x, kOriginX + x) << k;
    ASSERT_EQ(list[k].txfm.y, kOriginY + y) << k;
  }
  EXPECT_EQ(random.randomState, expected.randomState);  // 2 × 4 × 50 draws, no more
}

TEST(RandomizerTest, TheJitterSizeSetsTheSquare) {
  Random random{11};
  EffectContext context = Context(30, &random);
  context.jitterSize = 3;
  ActionList list;
  EffectRandomizer(context, 0, 50, list, false);
  std::set<int32_t> offsets;
  for (size_t k = 0; k < 30 * 50; ++k) offsets.insert(list[k].txfm.x - kOriginX);
  // A jitter size of 3 gives the six values -3 to 2, just as the default draw gives -8 to 7.
  EXPECT_EQ(offsets, (std::set<int32_t>{-3, -2, -1, 0, 1, 2}));
}

TEST(RandomizerTest, AJitterSizeBelowOneIsRefusedBeforeAnyDraw) {
  for (int32_t jitter : {0, -1, 1 << 30}) {
    SCOPED_TRACE(jitter);
    Random random{11};
    EffectContext context = Context(3, &random);
    context.jitterSize = jitter;
    ActionList list;
    EXPECT_THROW(EffectRandomizer(context, 0, 50, list, false), std::invalid_argument);
    EXPECT_TRUE(list.empty());
    // The state still equals the seed, so no number was drawn before the throw.
    EXPECT_EQ(random.randomState, 11u);
  }
}

// One character's expected actions in order: the frame of each and the scale it sets.
struct RollerEntry {
  int32_t charIndex;
  std::vector<int32_t> frames;
  std::vector<int32_t> scales;
};

// The total action count for a text, plus a few characters checked in detail.
struct RollerCase {
  int32_t charCount;
  size_t actionCount;
  std::vector<RollerEntry> entries;
};

// Each entry scales from 150 down by 10 to 100, one frame per step, starting at the Typewriter
// frame. With 20 characters, character 19 starts at 48 and keeps only its last three steps, ending
// at frame 50, so the total is 19 × 6 + 3 = 117.
const RollerCase kRoller[] = {
    {1, 6, {{0, {0, 1, 2, 3, 4, 5}, {150, 140, 130, 120, 110, 100}}}},
    {9,
     54,
     {{1, {6, 7, 8, 9, 10, 11}, {150, 140, 130, 120, 110, 100}},
      {8, {44, 45, 46, 47, 48, 49}, {150, 140, 130, 120, 110, 100}}}},
    {20,
     117,
     {{1, {2, 3, 4, 5, 6, 7}, {150, 140, 130, 120, 110, 100}},
      {18, {45, 46, 47, 48, 49, 50}, {150, 140, 130, 120, 110, 100}},
      {19, {48, 49, 50}, {120, 110, 100}}}},
    {100,
     6 * 91 + 5 * 3 + 4 + 3 * 3 + 2 + 2,  // bases up to 45, then 46 (3), 47, 48 (3), 49, 50
     {{3, {2, 3, 4, 5, 6, 7}, {150, 140, 130, 120, 110, 100}},
      {98, {49, 50}, {110, 100}},
      {99, {50, 51}, {110, 100}}}},  // no step count fits: it keeps its neighbour's 1
};

TEST(RollerTest, EachCharacterEntersEnlargedAndShrinksToItsNormalSize) {
  for (const RollerCase& c : kRoller) {
    SCOPED_TRACE(c.charCount);
    ActionList list;
    // EffectRoller takes no fade flag.
    EffectRoller(Context(c.charCount), 0, 50, list);
    EXPECT_EQ(list.size(), c.actionCount);
    for (const RollerEntry& entry : c.entries) {
      SCOPED_TRACE(entry.charIndex);
      const ActionList own = ActionsOf(list, entry.charIndex);
      EXPECT_EQ(FramesOf(own), entry.frames);
      std::vector<int32_t> scales;
      for (const CharAction& action : own) {
        scales.push_back(action.txfm.scaleX);
        EXPECT_EQ(action.txfm.scaleY, action.txfm.scaleX);
        EXPECT_EQ(action.txfm.x, kOriginX);
        EXPECT_EQ(action.txfm.y, kOriginY);
        EXPECT_FALSE(action.txfm.hasAdd || action.txfm.hasMult);
      }
      EXPECT_EQ(scales, entry.scales);
    }
    // Every character's base frame is the Typewriter's frame for it.
    ActionList typed;
    EffectTypewriter(Context(c.charCount), 0, 50, typed, false);
    for (int32_t i = 0; i < c.charCount; ++i) {
      EXPECT_EQ(ActionsOf(list, i).front().frame, typed[i].frame) << i;
      // However short the entry, its last action always returns to scale 100.
      EXPECT_EQ(ActionsOf(list, i).back().txfm.scaleX, 100) << i;
    }
  }
}

TEST(RollerTest, ActionsPlayInFrameOrderAndUpToTenCharactersStayCharacterByCharacter) {
  // Covers texts with widely spaced entries and texts whose entries overlap.
  for (int32_t charCount = 1; charCount <= 120; ++charCount) {
    SCOPED_TRACE(charCount);
    ActionList list;
    EffectRoller(Context(charCount), 0, 50, list);
    EXPECT_TRUE(InPlaybackOrder(list));
    if (charCount <= 10) {
      // Nobody enters before the character before has finished: all of character 0, then
      // all of character 1, and so on.
      for (size_t k = 1; k < list.size(); ++k) {
        // With 10 characters, the entries start 5 frames apart and a six-frame entry ends where
        // the next begins. With 11, character 2 starts at frame 9 while character 1 still runs to
        // frame 10, so their actions interleave.
        EXPECT_LE(list[k - 1].charIndex, list[k].charIndex) << k;
      }
    }
  }
}

}  // namespace
}  // namespace vq::engine
