// What every effect generator shares: an empty text makes nothing, and the list is only
// appended to.

#include "engine/effects.h"
#include "tests/engine/effect_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vq::engine {
namespace {

// All generators share one signature: context, start frame, length and the list to append to. The
// explode tests treat the two numbers this way.
struct Generator {
  std::string name;
  std::function<void(const EffectContext&, int32_t, int32_t, ActionList&)> run;
};

// Eight generators with their flags fixed: Explode and Assemble fade, while Typewriter and
// Randomizer get false.
std::vector<Generator> AllGenerators() {
  return {
      {"Explode", [](auto& c, int32_t s, int32_t n, auto& l) { EffectExplode(c, s, n, l, true); }},
      {"Assemble",
       [](auto& c, int32_t s, int32_t n, auto& l) { EffectAssemble(c, s, n, l, true); }},
      {"Roller", [](auto& c, int32_t s, int32_t n, auto& l) { EffectRoller(c, s, n, l); }},
      {"Typewriter",
       [](auto& c, int32_t s, int32_t n, auto& l) { EffectTypewriter(c, s, n, l, false); }},
      {"Randomizer",
       [](auto& c, int32_t s, int32_t n, auto& l) { EffectRandomizer(c, s, n, l, false); }},
      {"Wave", [](auto& c, int32_t s, int32_t n, auto& l) { EffectWave(c, s, n, l); }},
      {"Wave Two", [](auto& c, int32_t s, int32_t n, auto& l) { EffectWaveTwo(c, s, n, l); }},
      {"Wave Three", [](auto& c, int32_t s, int32_t n, auto& l) { EffectWaveThree(c, s, n, l); }},
  };
}

TEST(EffectsTest, EmptyTextAppendsNothingAndDrawsNothing) {
  for (const Generator& generator : AllGenerators()) {
    SCOPED_TRACE(generator.name);
    Random random{12345};
    ActionList list;
    // With no characters, the list must stay empty and the random state must not move, so nothing
    // is drawn.
    generator.run(Context(0, &random), 0, 50, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(random.randomState, 12345u);
  }
}

// Nine characters: every character gets at least one action, every index lies in 0..8, and the
// list keeps the playback order of InPlaybackOrder.
TEST(EffectsTest, EveryEffectOfNineCharactersTouchesEachCharacterAndPlaysInOrder) {
  for (const Generator& generator : AllGenerators()) {
    SCOPED_TRACE(generator.name);
    Random random{7};
    ActionList list;
    generator.run(Context(9, &random), 0, 50, list);
    EXPECT_TRUE(InPlaybackOrder(list));
    for (int32_t i = 0; i < 9; ++i) EXPECT_FALSE(ActionsOf(list, i).empty()) << i;
    for (const CharAction& action : list) {
      EXPECT_GE(action.charIndex, 0);
      EXPECT_LT(action.charIndex, 9);
    }
  }
}

TEST(EffectsTest, GeneratorsKeepWhatTheListAlreadyHolds) {
  // "Assemble" puts the whole list in frame order, so its earlier entry is kept but moves.
  const CharAction earlier{0, -1, TxfmRec{}};
  for (const Generator& generator : AllGenerators()) {
    SCOPED_TRACE(generator.name);
    Random random{7};
    ActionList list{earlier};
    generator.run(Context(3, &random), 0, 50, list);
    ASSERT_GT(list.size(), 1u);
    EXPECT_EQ(list.front(), earlier);
  }
}

// A text of five characters read as 4 3 2 0 1: a right-to-left run of three, then two read
// left to right.
const std::vector<int32_t> kReadingOrder{4, 3, 2, 0, 1};

ActionList RunReading(const Generator& generator, std::span<const int32_t> readingOrder) {
  // The seed is fixed, so two runs draw the same numbers and can be compared action by action.
  Random random{7};
  EffectContext context = Context(5, &random);
  context.readingOrder = readingOrder;
  ActionList list;
  generator.run(context, 0, 50, list);
  return list;
}

// Only these two generators follow the reading order. The others must ignore it.
bool ComesInAsRead(const std::string& name) { return name == "Typewriter" || name == "Roller"; }

TEST(EffectsTest, TypewriterAndRollerBringTheCharactersInAsTheyAreRead) {
  for (const Generator& generator : AllGenerators()) {
    if (!ComesInAsRead(generator.name)) continue;
    SCOPED_TRACE(generator.name);
    // What the k-th character of a left-to-right text does, the character read k-th does.
    ActionList expected = RunReading(generator, {});
    for (CharAction& action : expected) {
      action.charIndex = kReadingOrder[static_cast<size_t>(action.charIndex)];
    }
    const ActionList list = RunReading(generator, kReadingOrder);
    EXPECT_EQ(list, expected);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().charIndex, 4);
  }
}

TEST(EffectsTest, EffectsThatMoveEveryCharacterAtOnceOrSweepTheLineKeepTheVisualOrder) {
  for (const Generator& generator : AllGenerators()) {
    if (ComesInAsRead(generator.name)) continue;
    SCOPED_TRACE(generator.name);
    // For these generators, a reading order changes nothing: the lists are equal.
    EXPECT_EQ(RunReading(generator, kReadingOrder), RunReading(generator, {}));
  }
}

TEST(EffectsTest, AReadingOrderMustNameEachCharacterOnce) {
  // For three characters these orders are, in turn, too short, duplicated, out of range, negative
  // and too long.
  const std::vector<int32_t> faulty[] = {{0, 1}, {0, 0, 1}, {0, 1, 3}, {-1, 0, 1}, {0, 1, 2, 3}};
  for (const Generator& generator : AllGenerators()) {
    if (!ComesInAsRead(generator.name)) continue;
    for (const std::vector<int32_t>& order : faulty) {
      SCOPED_TRACE(generator.name + " " + ::testing::PrintToString(order));
      // No random generator is given, so Typewriter and Roller do not need one to reject the
      // order.
      EffectContext context = Context(3);
      context.readingOrder = order;
      ActionList list;
      EXPECT_THROW(generator.run(context, 0, 50, list), std::invalid_argument);
      // The throw leaves the list untouched.
      EXPECT_TRUE(list.empty());
    }
  }
}

TEST(EffectsTest, EffectsThatDrawNeedARandomGenerator) {
  // Each generator gets a context without a random generator and throws before appending anything.
  ActionList list;
  EXPECT_THROW(EffectExplode(Context(2), 0, 50, list, true), std::invalid_argument);
  EXPECT_THROW(EffectAssemble(Context(2), 0, 50, list, true), std::invalid_argument);
  EXPECT_THROW(EffectRandomizer(Context(2), 0, 50, list, false), std::invalid_argument);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace vq::engine
