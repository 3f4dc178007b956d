// "Wave", "Wave Two" and "Wave Three": every character runs through the same little path,
// one frame behind its left neighbour.

#include "engine/effects.h"
#include "tests/engine/effect_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::engine {
namespace {

struct Offset {
  int32_t x;
  int32_t y;
};

/// One wave as a character sees it: its path action by action and when the path starts.
struct WaveCase {
  std::string name;
  void (*generate)(const EffectContext&, int32_t, int32_t, ActionSink&);
  std::vector<Offset> path;
  int32_t firstFrameDelay;  // frames from startFrame to character 0's first action
  bool fadeIn;
  int32_t lastUnmendedFrame;  // the last frame that 48 fixed steps reach with 50 frames
};

const std::vector<WaveCase>& Waves() {
  static const std::vector<WaveCase> waves = {
      {"Wave",
       EffectWave,
       {{0, 0}, {2, 6}, {4, 9}, {4, 14}, {-4, 16}, {-8, 14}, {-8, 9}, {-4, 6}, {0, 0}},
       0,
       true,
       47},
      {"Wave Two", EffectWaveTwo, {{0, 0}, {0, 4}, {0, 8}, {0, 4}, {0, 0}}, 2, false, 48},
      {"Wave Three",
       EffectWaveThree,
       {{0, 0}, {8, 8}, {24, 19}, {16, 14}, {0, 0}, {-16, -8}, {-8, -20}, {-4, -10}, {0, 0}},
       0,
       true,
       47},
  };
  return waves;
}

/// Every character's whole path, character k starting k frames after character 0, put in
/// playback order; actions after lastFrame left out.
ActionList WholePaths(const WaveCase& wave, int32_t charCount, int32_t startFrame,
                      int32_t lastFrame) {
  ActionList expected;
  for (int32_t k = 0; k < charCount; ++k) {
    for (size_t j = 0; j < wave.path.size(); ++j) {
      CharAction action{k, startFrame + wave.firstFrameDelay + k + static_cast<int32_t>(j),
                        TxfmRec{}};
      if (action.frame > lastFrame) continue;
      TxfmRec& r = action.txfm;
      r.scaleX = r.scaleY = 100;
      r.x = kOriginX + wave.path[j].x;
      r.y = kOriginY + wave.path[j].y;
      if (wave.fadeIn) {
        r.hasAdd = r.hasMult = true;
        r.multR = r.multG = r.multB = 255;
        r.multA = 28 * static_cast<int32_t>(j + 1);
      }
      expected.push_back(action);
    }
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.frame < b.frame; });
  return expected;
}

TEST(WavesTest, OneCharacterRunsThroughThePathOfItsWave) {
  for (const WaveCase& wave : Waves()) {
    SCOPED_TRACE(wave.name);
    ActionList list;
    wave.generate(Context(1), 0, 50, list);
    ASSERT_EQ(list.size(), wave.path.size());
    for (size_t j = 0; j < list.size(); ++j) {
      const TxfmRec& r = list[j].txfm;
      EXPECT_EQ(list[j].frame, wave.firstFrameDelay + static_cast<int32_t>(j));
      EXPECT_EQ(r.x - kOriginX, wave.path[j].x) << j;
      EXPECT_EQ(r.y - kOriginY, wave.path[j].y) << j;
      EXPECT_EQ(r.scaleX, 100);
      EXPECT_EQ(r.scaleY, 100);
      EXPECT_EQ(r.hasAdd, wave.fadeIn);
      EXPECT_EQ(r.hasMult, wave.fadeIn);
      if (wave.fadeIn) {
        EXPECT_EQ(r.multA, 28 * static_cast<int32_t>(j + 1)) << j;
      }
    }
    if (wave.fadeIn) {
      EXPECT_EQ(list.back().txfm.multA, 252);
    }
  }
}

TEST(WavesTest, EveryCharacterRunsItsWholePathOneFrameAfterItsNeighbour) {
  for (const WaveCase& wave : Waves()) {
    for (int32_t charCount : {1, 9, 12, 20, 45, 60, 100}) {
      for (int32_t startFrame : {0, 5}) {
        SCOPED_TRACE(testing::Message()
                     << wave.name << ", " << charCount << " characters from " << startFrame);
        ActionList list;
        wave.generate(Context(charCount), startFrame, 50, list);
        EXPECT_EQ(list, WholePaths(wave, charCount, startFrame, INT32_MAX));
      }
    }
  }
}

TEST(WavesTest, TextsThatFitInFortyEightStepsGiveTheSameActionsAsBefore) {
  // Up to 40 characters ("Wave Two": 43) every path ends by the last of the 48 fixed steps;
  // beyond, the fixed steps cut the paths short and the steps now go on.
  for (const WaveCase& wave : Waves()) {
    const int32_t longestFitting =
        wave.lastUnmendedFrame - wave.firstFrameDelay - static_cast<int32_t>(wave.path.size()) + 2;
    for (int32_t charCount : {1, 9, longestFitting, longestFitting + 1, 47, 48, 60}) {
      SCOPED_TRACE(testing::Message() << wave.name << ", " << charCount << " characters");
      ActionList list;
      wave.generate(Context(charCount), 0, 50, list);
      const ActionList unmended = WholePaths(wave, charCount, 0, wave.lastUnmendedFrame);
      ASSERT_LE(unmended.size(), list.size());
      EXPECT_TRUE(std::equal(unmended.begin(), unmended.end(), list.begin()));
      EXPECT_EQ(list.size() == unmended.size(), charCount <= longestFitting);
    }
  }
}

TEST(WavesTest, TheLastOfSixtyCharactersEndsAtRestAndFullyFadedIn) {
  for (const WaveCase& wave : Waves()) {
    SCOPED_TRACE(wave.name);
    ActionList list;
    wave.generate(Context(60), 0, 50, list);
    for (int32_t k : {0, 40, 47, 48, 59}) {
      const ActionList own = ActionsOf(list, k);
      ASSERT_EQ(own.size(), wave.path.size()) << k;
      EXPECT_EQ(own.back().frame,
                k + wave.firstFrameDelay + static_cast<int32_t>(wave.path.size()) - 1)
          << k;
      EXPECT_EQ(own.back().txfm.x, kOriginX) << k;
      EXPECT_EQ(own.back().txfm.y, kOriginY) << k;
      if (wave.fadeIn) {
        EXPECT_EQ(own.back().txfm.multA, 252) << k;
      }
    }
  }
}

TEST(WavesTest, FrameCountsOfThreeOrMoreRunEveryPathAndTwoOrLessRunNoStep) {
  for (const WaveCase& wave : Waves()) {
    SCOPED_TRACE(wave.name);
    for (int32_t frameCount : {3, 10, 100}) {
      ActionList list;
      wave.generate(Context(12), 0, frameCount, list);
      EXPECT_EQ(list, WholePaths(wave, 12, 0, INT32_MAX)) << frameCount;
    }
    for (int32_t frameCount : {2, 1, 0, -5}) {
      ActionList list;
      wave.generate(Context(12), 0, frameCount, list);
      EXPECT_TRUE(list.empty()) << frameCount;
    }
  }
}

TEST(WaveTwoTest, NoActionFallsOnTheFirstTwoFrames) {
  ActionList list;
  EffectWaveTwo(Context(7), 10, 50, list);
  EXPECT_EQ(FramesOf(ActionsOf(list, 0)), (std::vector<int32_t>{12, 13, 14, 15, 16}));
  EXPECT_EQ(list.front().frame, 12);
}

TEST(WavesTest, EachLineRunsItsOwnWaveFromItsLeftEnd) {
  // Lines of 3, 0 and 12 characters: each character moves as the character of a one-line text
  // at its place on its line does, in the same frames.
  const std::vector<TextLine> lines = {{0, 0, 0}, {3, 0, 20}, {3, 0, 40}};
  for (const WaveCase& wave : Waves()) {
    SCOPED_TRACE(wave.name);
    EffectContext context = Context(15);
    context.lines = lines;
    ActionList list;
    wave.generate(context, 0, 50, list);
    ActionList longest;
    wave.generate(Context(12), 0, 50, longest);
    for (int32_t column = 0; column < 12; ++column) {
      const ActionList alone = ActionsOf(longest, column);
      ActionList own = ActionsOf(list, 3 + column);
      for (CharAction& action : own) action.charIndex = column;
      EXPECT_EQ(own, alone) << column;
      if (column >= 3) continue;
      own = ActionsOf(list, column);
      EXPECT_EQ(own, alone) << column;
    }
  }
}

}  // namespace
}  // namespace vq::engine
