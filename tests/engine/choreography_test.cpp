/*
 * Checks PlayChoreography, which runs a Choreography's effect through an ActionSink and forwards
 * each action and the final frame count to a Playback. The choreography can add resting actions
 * before and after the effect. Recorded is the Playback that keeps what arrives, and the resting
 * line is also checked through ActionPlayer.
 */
#include "engine/choreography.h"

#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::engine {

namespace {

using test::RecordingLibrary;

TextLayout ThreeCharacters() {
  TextLayout layout;
  layout.charCount = 3;
  layout.shapeIds = {1, 2, 3};
  layout.charWidths = {10, 13, 7};
  // 0.625 is 30 / 48, so resting blocks carry scale 62 (62.5 rounded half to even).
  layout.shapeScale = 0.625;
  layout.originX = 40;
  layout.originY = 57;
  return layout;
}

/// Keeps the choreography's actions and its frame count.
class Recorded : public Playback {
 public:
  void Add(const CharAction& action) override { actions.push_back(action); }
  void Finish(int32_t frameCount) override { frames = frameCount; }

  std::vector<CharAction> actions;
  // -1 shows that Finish was never called.
  int32_t frames = -1;
};

// The offsets 40, 50 and 63 add the raw widths 10 and 13, although the shapes are drawn at 62 %.
TEST(Choreography, PlacesTheRestingLineByTheUnscaledWidthsBeforeEachCharacter) {
  const TextLayout layout = ThreeCharacters();
  RecordingLibrary library;
  ActionPlayer player(library, layout);
  for (int32_t i = 0; i < layout.charCount; ++i) player.ApplyAction(i, RestRecord(layout));
  EXPECT_EQ(library.Lines(),
            (std::vector<std::string>{
                "transformObject 1 1 1 62 62 0 0 0 40 57 1 0 0 0 0 1 255 255 255 255",
                "transformObject 2 2 1 62 62 0 0 0 50 57 1 0 0 0 0 1 255 255 255 255",
                "transformObject 3 3 1 62 62 0 0 0 63 57 1 0 0 0 0 1 255 255 255 255",
            }));
}

TEST(Choreography, FramesTheEffectWithTheRestBeforeAndAfterIt) {
  const TextLayout layout = ThreeCharacters();
  const TxfmRec moved{.scaleX = 50, .scaleY = 50};
  // The effect's own frames: 0, 2 and a late 1 that goes into frame 2.
  const auto effect = [&](ActionSink& actions) {
    // Each Add takes the character index, the frame and the transform.
    actions.Add({0, 0, moved});
    actions.Add({1, 2, moved});
    actions.Add({2, 1, moved});
  };
  const auto none = [](ActionSink&) {};
  // The Choreography fields are the effect, the lead-in frame count and whether to rest
  // afterwards. A lead-in of 12 puts one rest per character at frame 0 and shifts the effect's
  // frames by 12. Resting afterwards adds one rest per character in the frame after the last one.
  // The frame count is the last frame plus one: 0, 2, 2 gives 3.
  const struct {
    const char* name;
    Choreography choreography;
    std::vector<int32_t> actionFrames;  // in the order they come
    int32_t frames;
  } cases[] = {
      {"effect alone", {effect, 0, false}, {0, 2, 2}, 3},
      {"lead-in", {effect, 12, false}, {0, 0, 0, 12, 14, 14}, 15},
      {"rest after", {effect, 0, true}, {0, 2, 2, 3, 3, 3}, 4},
      {"lead-in, no effect", {none, 12, false}, {0, 0, 0}, 13},
      {"rest after, no effect", {none, 0, true}, {1, 1, 1}, 2},
  };
  for (const auto& c : cases) {
    Recorded recorded;
    // The returned count and the count passed to Finish must agree.
    EXPECT_EQ(PlayChoreography(c.choreography, layout, recorded), c.frames) << c.name;
    EXPECT_EQ(recorded.frames, c.frames) << c.name;
    std::vector<int32_t> frames;
    for (const CharAction& action : recorded.actions) frames.push_back(action.frame);
    EXPECT_EQ(frames, c.actionFrames) << c.name;
  }
}

TEST(Choreography, RestsEveryCharacterOnTheCentredLine) {
  const TextLayout layout = ThreeCharacters();
  Recorded recorded;
  // With no effect and a lead-in, the only actions are the rests at frame 0, one per character in
  // index order.
  PlayChoreography({[](ActionSink&) {}, 12, false}, layout, recorded);
  ASSERT_EQ(recorded.actions.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(recorded.actions[static_cast<size_t>(i)], (CharAction{i, 0, RestRecord(layout)}));
  }
}

}  // namespace

}  // namespace vq::engine
