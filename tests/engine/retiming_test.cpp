#include "engine/retiming.h"

#include "engine/held_frames.h"
#include "engine/retimed_playback.h"
#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vq::engine {

namespace {

using test::RecordingLibrary;

constexpr Ease kEases[] = {Ease::kLinear, Ease::kIn, Ease::kOut, Ease::kInOut};

TEST(Ease, IsNamedAsMakeTakesIt) {
  const struct {
    const char* name;
    std::optional<Ease> ease;
  } cases[] = {{"linear", Ease::kLinear}, {"in", Ease::kIn},         {"out", Ease::kOut},
               {"in-out", Ease::kInOut},  {"ease-in", std::nullopt}, {"In", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(EaseNamed(c.name), c.ease) << c.name;
}

TEST(Ease, RunsFromStartToEndWithoutFallingBack) {
  for (const Ease ease : kEases) {
    EXPECT_EQ(Eased(ease, 0), 0);
    EXPECT_EQ(Eased(ease, 1), 1);
    double before = 0;
    for (int k = 1; k <= 1000; ++k) {
      const double now = Eased(ease, k / 1000.0);
      EXPECT_GE(now, before) << static_cast<int>(ease) << " at " << k;
      before = now;
    }
  }
  // Cubic: slow where the curve says, and the two halves of in-out meet in the middle.
  const struct {
    Ease ease;
    double u;
    double eased;
  } cases[] = {{Ease::kLinear, 0.5, 0.5}, {Ease::kIn, 0.5, 0.125},
               {Ease::kOut, 0.5, 0.875},  {Ease::kInOut, 0.25, 0.0625},
               {Ease::kInOut, 0.5, 0.5},  {Ease::kInOut, 0.75, 0.9375}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Eased(c.ease, c.u), c.eased);
}

TEST(OriginalTime, MapsTheFirstAndLastFramesOntoTheOriginalsAndScalesBetween) {
  const struct {
    Retiming retiming;
    int32_t frame;
    double time;
  } cases[] = {
      {{11, 21, Ease::kLinear}, 0, 0},    // stretched twice: every other frame an original
      {{11, 21, Ease::kLinear}, 1, 0.5},  //
      {{11, 21, Ease::kLinear}, 14, 7},   //
      {{11, 21, Ease::kLinear}, 20, 10},  //
      {{21, 11, Ease::kLinear}, 3, 6},    // compressed: every other original
      {{62, 250, Ease::kLinear}, 83, 83 * 61 / 249.0},
      {{62, 250, Ease::kIn}, 249, 61},  // every curve ends on the last original frame
      {{62, 250, Ease::kOut}, 249, 61},
      {{62, 250, Ease::kInOut}, 249, 61},
      {{62, 250, Ease::kOut}, 0, 0},
      {{62, 1, Ease::kLinear}, 0, 61},  // a single frame shows how it ends
      {{1, 5, Ease::kInOut}, 3, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(OriginalTime(c.retiming, c.frame), c.time)
        << c.retiming.originalFrames << " in " << c.retiming.frames << ", frame " << c.frame;
  }
  // Whole original frames are met exactly, not a hair before, which would show a frame late.
  // (30 / 44 × 22 comes out a hair below 15.)
  for (int32_t frame = 0; frame < 45; frame += 2) {
    EXPECT_EQ(OriginalTime({23, 45, Ease::kLinear}, frame), frame / 2) << frame;
  }
}

TEST(Between, StaysBetweenTheTwoTransforms) {
  const TxfmRec from{
      .scaleX = 100, .scaleY = 200, .x = -5, .y = 2147483000, .multA = 10, .hasMult = true};
  const TxfmRec to{
      .scaleX = 150, .scaleY = 100, .x = 6, .y = -2147483000, .multA = 255, .hasMult = true};
  const struct {
    double share;
    TxfmRec mid;
  } cases[] = {
      {0, from},
      {0.5, {.scaleX = 125, .scaleY = 150, .x = 1, .y = 0, .multA = 132, .hasMult = true}},
      {0.25,
       {.scaleX = 112, .scaleY = 175, .x = -2, .y = 1073741500, .multA = 71, .hasMult = true}},
  };
  for (const auto& c : cases) {
    TxfmRec expected = c.mid;
    if (c.share > 0) expected.multR = expected.multG = expected.multB = 0;
    EXPECT_EQ(Between(from, to, c.share), expected) << c.share;
  }
  // A colour term left out counts as unchanged: a fade from none to 0 passes half-way.
  const TxfmRec plain{.scaleX = 100, .scaleY = 100};
  const TxfmRec faded{.scaleX = 100,
                      .scaleY = 100,
                      .multR = 255,
                      .multG = 255,
                      .multB = 255,
                      .hasAdd = true,
                      .hasMult = true};
  const TxfmRec mid = Between(plain, faded, 0.5);
  EXPECT_TRUE(mid.hasMult);
  EXPECT_TRUE(mid.hasAdd);
  EXPECT_EQ(mid.multR, 255);
  EXPECT_EQ(mid.multA, 127);
}

// A library that keeps, for every frame shown, each shape's horizontal place and alpha.
struct Place {
  int32_t x;
  int32_t alpha;
  bool operator==(const Place&) const = default;
};
using Stage = std::map<int32_t, Place>;  // by shape id; a shape not placed is not there

class StageLibrary : public test::CountingLibrary {
 public:
  void transformObject(int32_t id, int32_t, const movielib::TxfmBlock& block) override {
    now_[id] = {block[FLASH_TXFM_TRANSLATE_X], block[FLASH_TXFM_MULT_A]};
    ++placements;
  }
  void showFrame() override { shown.push_back(now_); }

  std::vector<Stage> shown;
  int placements = 0;

 private:
  Stage now_;
};

// Characters of no width at their own size: a block's place is the action's x.
TextLayout Characters(int32_t count) {
  TextLayout layout;
  layout.charCount = count;
  for (int32_t i = 0; i < count; ++i) layout.shapeIds.push_back(i + 1);
  layout.charWidths.assign(static_cast<size_t>(count), 0);
  layout.shapeScale = 1;
  return layout;
}

TxfmRec At(int32_t x, int32_t alpha = 255) {
  return {.scaleX = 100, .scaleY = 100, .x = x, .multA = alpha, .hasMult = true};
}

// Character 0 moves from 0 by xStep a frame and fades as it goes, over frames 0..frames-1;
// character 1 comes in at frame `arrival` and stays; character 2 stands still all along.
std::vector<CharAction> Flight(int32_t frames, int32_t xStep, int32_t arrival) {
  std::vector<CharAction> actions;
  for (int32_t f = 0; f < frames; ++f) {
    if (f == 0) actions.push_back({2, 0, At(-50)});
    actions.push_back({0, f, At(f * xStep, 255 - f * 20)});
    if (f == arrival) actions.push_back({1, f, At(1000)});
  }
  return actions;
}

std::vector<Stage> Retimed(const std::vector<CharAction>& actions, const Retiming& retiming,
                           int* placements = nullptr) {
  const TextLayout layout = Characters(3);
  StageLibrary library;
  RetimedPlayback playback(library, layout, retiming);
  for (const CharAction& action : actions) playback.Add(action);
  playback.Finish(retiming.originalFrames);
  if (placements != nullptr) *placements = library.placements;
  return library.shown;
}

TEST(RetimedPlayback, StretchesAndCompressesWithMotionInBetween) {
  const std::vector<CharAction> flight = Flight(11, 10, 5);
  const struct {
    int32_t frames;
    int32_t xPerFrame;
    int32_t alphaTenthsPerFrame;  // tenths of the alpha lost per frame
  } cases[] = {{21, 5, 100}, {11, 10, 200}, {6, 20, 400}};
  for (const auto& c : cases) {
    const std::vector<Stage> shown = Retimed(flight, {11, c.frames, Ease::kLinear});
    ASSERT_EQ(shown.size(), static_cast<size_t>(c.frames));
    for (int32_t j = 0; j < c.frames; ++j) {
      const Stage& stage = shown[static_cast<size_t>(j)];
      EXPECT_EQ(stage.at(1).x, j * c.xPerFrame) << c.frames << " frames, frame " << j;
      EXPECT_EQ(stage.at(1).alpha, 255 - j * c.alphaTenthsPerFrame / 10);
      EXPECT_EQ(stage.at(3).x, -50);
    }
  }
}

TEST(RetimedPlayback, BringsACharacterInNoEarlierThanItCameIn) {
  const struct {
    Retiming retiming;
    int32_t firstFrame;  // the first retimed frame that shows character 1
  } cases[] = {
      {{11, 21, Ease::kLinear}, 10},  // at 5 of 10, twice as long
      {{11, 4, Ease::kLinear}, 2},    // 0, 3.3, 6.7, 10: not yet at 3.3
      {{11, 11, Ease::kIn}, 8},       // 10 × 0.7³ = 3.43, 10 × 0.8³ = 5.12
      {{11, 11, Ease::kOut}, 3},      // 10 × (1 - 0.8³) = 4.88, 10 × (1 - 0.7³) = 6.57
      {{11, 1, Ease::kLinear}, 0},    // one frame: how it ends
  };
  for (const auto& c : cases) {
    const std::vector<Stage> shown = Retimed(Flight(11, 10, 5), c.retiming);
    ASSERT_EQ(shown.size(), static_cast<size_t>(c.retiming.frames));
    for (size_t j = 0; j < shown.size(); ++j) {
      EXPECT_EQ(shown[j].contains(2), static_cast<int32_t>(j) >= c.firstFrame)
          << c.retiming.frames << " frames, ease " << static_cast<int>(c.retiming.ease)
          << ", frame " << j;
    }
  }
}

TEST(RetimedPlayback, EveryFrameLiesBetweenTheOriginalFramesAroundItsMoment) {
  // Jumps back and forth, so that a value from a frame further off would show.
  std::vector<CharAction> actions;
  const std::vector<int32_t> xs = {0, 90, -40, 300, 300, 7, -1000, 12};
  for (size_t f = 0; f < xs.size(); ++f) {
    actions.push_back({0, static_cast<int32_t>(f), At(xs[f], static_cast<int32_t>(f * 30))});
  }
  for (const Ease ease : kEases) {
    for (const int32_t frames : {5, 8, 23, 100}) {
      const Retiming retiming{8, frames, ease};
      const std::vector<Stage> shown = Retimed(actions, retiming);
      ASSERT_EQ(shown.size(), static_cast<size_t>(frames));
      for (int32_t j = 0; j < frames; ++j) {
        const double time = OriginalTime(retiming, j);
        const auto before = static_cast<size_t>(std::floor(time));
        const size_t after = std::min(before + 1, xs.size() - 1);
        const int32_t x = shown[static_cast<size_t>(j)].at(1).x;
        EXPECT_GE(x, std::min(xs[before], xs[after])) << frames << " frames, frame " << j;
        EXPECT_LE(x, std::max(xs[before], xs[after])) << frames << " frames, frame " << j;
      }
    }
  }
}

TEST(RetimedPlayback, PlacesOnlyWhatChangedAndKeepsTheOriginalFramesAtItsOwnLength) {
  const std::vector<CharAction> flight = Flight(11, 10, 5);
  int placements = 0;
  const std::vector<Stage> same = Retimed(flight, {11, 11, Ease::kLinear}, &placements);
  // Character 0 in each frame, 1 once it is in, 2 once: nothing placed twice alike.
  EXPECT_EQ(placements, 11 + 1 + 1);
  // Frame for frame, the original's stages.
  Stage expected;
  for (int32_t f = 0; f < 11; ++f) {
    expected[1] = {f * 10, 255 - f * 20};
    expected[3] = {-50, 255};
    if (f == 5) expected[2] = {1000, 255};
    EXPECT_EQ(same[static_cast<size_t>(f)], expected) << f;
  }
}

TEST(HeldFramesLibrary, RepeatsTheFirstFrameBeforeAndTheLastBeforeTheMovieIsWritten) {
  RecordingLibrary recording;
  HeldFramesLibrary held(recording, 2, 3);
  held.createMovie(25);
  held.showFrame();
  held.showFrame();
  held.writeMovie("m.swf", 10, 10, 25, 0);
  const std::vector<std::string> lines = recording.Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(recording.Frames(), 1 + 2 + 1 + 3);
  EXPECT_EQ(lines.back().rfind("writeMovie", 0), 0u);
}

}  // namespace

}  // namespace vq::engine
