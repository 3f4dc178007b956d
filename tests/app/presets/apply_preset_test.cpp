// A preset applied to make's options: the frame, rate, cap and transparency it sets, the
// options it refuses beside it, and the length it retimes the movie to.
#include "app/presets/apply_preset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vq::presets {
namespace {

// Long enough that a small emoji frame has to wrap or shrink it; the discord-emoji Typewriter
// retiming case uses it.
constexpr const char* kLongText = "Happy birthday to the whole team, see you all on Monday";

// Starts from MakeOptions' defaults, which the tests rely on being text "Your Text" and effect
// "Explode". The one export file's extension is what ApplyPreset checks against the preset.
app::MakeOptions OptionsFor(const std::string& file) {
  app::MakeOptions options;
  options.exports.files = {file};
  return options;
}

// EXPECT_NE reports an unknown name in the failure message.
const Preset& Named(const std::string& name) {
  const Preset* preset = PresetNamed(name);
  EXPECT_NE(preset, nullptr) << name;
  return *preset;
}

// With nothing given by the user, every preset's frame, rate, size cap and transparency are set
// from the preset.
TEST(ApplyPresetTest, SetsTheFrameRateCapAndTransparency) {
  const struct {
    const char* preset;
    const char* file;
    int32_t width, height, rate;
    // std::nullopt means the preset sets no byte cap (video-overlay).
    std::optional<std::uint64_t> maxBytes;
  } cases[] = {
      {"telegram-sticker", "s.tgs", 512, 512, 60, 64000},
      {"telegram-video-sticker", "s.webm", 512, 512, 30, 256000},
      {"telegram-emoji", "e.WEBM", 100, 100, 30, 256000},
      {"discord-sticker", "s.png", 320, 320, 25, 512000},
      {"discord-emoji", "e.gif", 128, 128, 25, 262144},
      {"slack-emoji", "e.gif", 128, 128, 20, 128000},  // 50 frames: Explode's 2.48 s at 20
      {"video-overlay", "o.mov", 300, 150, 25, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    app::MakeOptions options = OptionsFor(c.file);
    // ApplyPreset returns "" on success and a refusal message otherwise. The empty GivenOptions
    // means no value counts as user-given.
    ASSERT_EQ(ApplyPreset(Named(c.preset), {}, options), "");
    EXPECT_EQ(options.settings.width, c.width);
    EXPECT_EQ(options.settings.height, c.height);
    EXPECT_EQ(options.settings.frameRate, c.rate);
    EXPECT_EQ(options.exports.options.maxBytes, c.maxBytes);
    EXPECT_TRUE(options.exports.options.transparent);
    // The text is laid out to the preset's frame; an overlay keeps the user's layout.
    const bool framed = c.width != 300;
    // Only video-overlay has width 300 in this table, so framed is false just for it.
    EXPECT_EQ(options.fit, framed);
    EXPECT_EQ(options.settings.lines.wrap, framed);
    // The user's text, effect, font and colours stay.
    EXPECT_EQ(options.text, "Your Text");
    EXPECT_EQ(options.effect, "Explode");
    EXPECT_EQ(options.font.name, app::MakeOptions().font.name);
    EXPECT_EQ(options.font.color, app::MakeOptions().font.color);
  }
}

// The given flags mark values the user set. Values within the preset's limits survive, and a
// background given by the user turns transparency off.
TEST(ApplyPresetTest, KeepsWhatTheUserGaveWithinTheLimits) {
  app::MakeOptions options = OptionsFor("s.webm");
  options.settings.width = 512;
  options.settings.height = 200;
  options.settings.frameRate = 24;
  options.settings.bkcolor = 0x00112233;
  options.exports.options.maxBytes = 1000;  // a tighter cap of the user's own
  ASSERT_EQ(
      ApplyPreset(Named("telegram-video-sticker"),
                  {.width = true, .height = true, .frameRate = true, .background = true}, options),
      "");
  EXPECT_EQ(options.settings.width, 512);
  EXPECT_EQ(options.settings.height, 200);
  EXPECT_EQ(options.settings.frameRate, 24);
  EXPECT_EQ(options.settings.bkcolor, 0x00112233u);
  EXPECT_FALSE(options.exports.options.transparent);  // a background asked for is drawn
  // 1000 is below the preset's 256000, so the user's tighter cap stays.
  EXPECT_EQ(options.exports.options.maxBytes, 1000u);
}

// With only the height given (128), the free width is set to the full 512, so one side of the
// video sticker reaches the frame.
TEST(ApplyPresetTest, AFreeSideOfAVideoStickerFillsTheFrame) {
  app::MakeOptions options = OptionsFor("s.webm");
  options.settings.height = 128;
  ASSERT_EQ(ApplyPreset(Named("telegram-video-sticker"), {.height = true}, options), "");
  EXPECT_EQ(options.settings.width, 512);
  EXPECT_EQ(options.settings.height, 128);
}

// Each case starts from default MakeOptions, with the files, size, rate and timing set as listed.
// GivenOptions marks which of them count as given by the user, and the test checks that the
// refusal contains the expected fragment.
TEST(ApplyPresetTest, RefusesWhatBreaksTheLimits) {
  const struct {
    const char* preset;
    std::vector<std::string> files;
    GivenOptions given;
    int32_t width, height, rate;
    double duration, delay, hold;
    const char* refusal;
  } cases[] = {
      {"telegram-emoji",
       {},
       {},
       300,
       150,
       25,
       0,
       0,
       0,
       "writes a .webm file: name it with --export NAME.webm"},
      {"telegram-emoji", {"a.webm", "b.gif"}, {}, 300, 150, 25, 0, 0, 0, "not \"b.gif\""},
      {"discord-sticker", {"a.apng"}, {}, 300, 150, 25, 0, 0, 0, "writes a .png file"},
      {"telegram-emoji",
       {"a.webm"},
       {.width = true},
       200,
       150,
       25,
       0,
       0,
       0,
       "--width 200 does not fit"},
      {"slack-emoji",
       {"a.gif"},
       {.height = true},
       300,
       64,
       25,
       0,
       0,
       0,
       "--height 64 does not fit"},
      {"telegram-video-sticker",
       {"a.webm"},
       {.width = true},
       600,
       150,
       25,
       0,
       0,
       0,
       "--width 600 does not fit"},
      {"telegram-video-sticker",
       {"a.webm"},
       {.width = true, .height = true},
       400,
       300,
       25,
       0,
       0,
       0,
       "one side is 512"},
      {"telegram-emoji",
       {"a.webm"},
       {.frameRate = true},
       300,
       150,
       31,
       0,
       0,
       0,
       "--fps 31 does not fit"},
      {"telegram-sticker",
       {"a.tgs"},
       {.frameRate = true},
       300,
       150,
       30,
       0,
       0,
       0,
       "it plays 60 frames per second"},
      {"telegram-emoji",
       {"a.webm"},
       {.duration = true},
       300,
       150,
       25,
       4,
       0,
       0,
       "--duration 4 does not fit"},
      {"slack-emoji",
       {"a.gif"},
       {.frameRate = true, .duration = true},
       300,
       150,
       25,
       3,
       0,
       0,
       "at most 50 frames"},
      {"telegram-emoji", {"a.webm"}, {}, 300, 150, 25, 0, 2, 1, "leave the effect no time"},
      {"telegram-emoji",
       {"a.webm"},
       {.scale = true},
       300,
       150,
       25,
       0,
       0,
       0,
       "--scale does not go with"},
      {"video-overlay",
       {"a.mov"},
       {.background = true},
       300,
       150,
       25,
       0,
       0,
       0,
       "--bg does not go with"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    app::MakeOptions options;
    // An empty file list makes the preset ask for --export. In the second case the first file fits
    // but "b.gif" does not, and the refusal names it.
    options.exports.files = c.files;
    options.settings.width = c.width;
    options.settings.height = c.height;
    options.settings.frameRate = c.rate;
    // A duration of 0 in the table means none is set, leaving durationSeconds empty rather than 0.
    if (c.duration > 0) options.settings.timing.durationSeconds = c.duration;
    options.settings.timing.delaySeconds = c.delay;
    options.settings.timing.holdSeconds = c.hold;
    // Example: telegram-emoji allows 3 s, and delay 2 plus hold 1 takes all of it, so the effect
    // is left no time.
    const std::string refused = ApplyPreset(Named(c.preset), c.given, options);
    EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
  }
}

// Worked numbers, with durations that exclude delay and hold. At 10 fps Explode's 62 frames last
// 6.2 s, so telegram-emoji cuts them to 3.0, or to 3 − 0.5 − 1 = 1.5 with delay and hold. Slack's
// 50-frame cap at 20 fps allows 2.5 s, so 2.48 s is kept. With a delay of 4, even 10 fps allows
// only 5 s, leaving 1.0. A given rate of 25 allows 2.0 s. A given 20 with delay 0.5 allows 2.5 −
// 0.5 = 2.0.
TEST(ApplyPresetTest, RetimesTheMovieToTheLengthAndFramesAllowed) {
  const struct {
    const char* preset;
    const char* file;
    const char* text;
    const char* effect;
    GivenOptions given;
    int32_t rate;  // as given
    double delay, hold;
    // std::nullopt means ApplyPreset must leave the duration unset, so the effect plays its own
    // frames.
    std::optional<double> duration;  // as set; none: the effect's own frames
    int32_t setRate;
  } cases[] = {
      // Explode's 62 frames: 2.48 s at 25, kept in seconds where the rate changes.
      {"telegram-emoji", "e.webm", "Hi", "Explode", {}, 25, 0, 0, 2.48, 30},
      {"telegram-sticker", "s.tgs", "Hi", "Explode", {}, 25, 0, 0, 2.48, 60},
      {"discord-sticker", "s.png", "Hi", "Explode", {}, 25, 0, 0, std::nullopt, 25},
      {"discord-emoji", "e.gif", kLongText, "Typewriter", {}, 25, 0, 0, std::nullopt, 25},
      // Explode at 10 frames per second, 6.2 s: shortened to the limit, less delay and hold.
      {"telegram-emoji", "e.webm", "Hi", "Explode", {}, 10, 0, 0, 3.0, 30},
      {"telegram-emoji", "e.webm", "Hi", "Explode", {}, 10, 0.5, 1, 1.5, 30},
      {"discord-sticker", "s.png", "Hi", "Explode", {}, 10, 0, 0, 5.0, 10},
      // Slack counts frames: a lower rate first, down to 10, then a shorter movie.
      {"slack-emoji", "e.gif", "Hi", "Explode", {}, 25, 0, 0, 2.48, 20},
      {"slack-emoji", "e.gif", "Hi", "Explode", {}, 25, 4, 0, 1.0, 10},
      {"slack-emoji", "e.gif", "Hi", "Explode", {.frameRate = true}, 25, 0, 0, 2.0, 25},
      {"slack-emoji", "e.gif", "Hi", "Explode", {.frameRate = true}, 20, 0.5, 0, 2.0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.preset) + " " + c.effect + " " + c.text);
    app::MakeOptions options = OptionsFor(c.file);
    options.text = c.text;
    options.effect = c.effect;
    options.settings.frameRate = c.rate;
    options.settings.timing.delaySeconds = c.delay;
    options.settings.timing.holdSeconds = c.hold;
    ASSERT_EQ(ApplyPreset(Named(c.preset), c.given, options), "");
    EXPECT_EQ(options.settings.frameRate, c.setRate);
    // ASSERT stops the case before the dereference below whenever either side has no value.
    ASSERT_EQ(options.settings.timing.durationSeconds.has_value(), c.duration.has_value());
    if (c.duration) {
      // Durations come out of floating-point division (62 / 25 = 2.48), hence a tolerance instead
      // of equality.
      EXPECT_NEAR(*options.settings.timing.durationSeconds, *c.duration, 1e-9);
    }
  }
}

// The lookup ignores case but needs the whole name: "slack" alone finds nothing. The index ties
// this test to slack-emoji being the sixth entry of Presets().
TEST(ApplyPresetTest, NamesAreFoundWhateverTheCase) {
  EXPECT_EQ(PresetNamed("Slack-Emoji"), &Presets()[5]);
  EXPECT_EQ(PresetNamed("slack"), nullptr);
}

}  // namespace
}  // namespace vq::presets
