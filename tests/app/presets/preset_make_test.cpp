// make --preset: each preset's file keeps its platform's published limits, read back by
// ffprobe, for a short and a long text and two effects; what breaks a limit is refused.
#include "app/presets/preset_table.h"
#include "export/export_format.h"
#include "tests/app/presets/published_limits.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vq::presets {
namespace {

using test::RunMake;
using test::RunResult;

// The same text as the retiming tests, long enough to need fitting on small frames.
constexpr const char* kLongText = "Happy birthday to the whole team, see you all on Monday";

// Each test gets a fresh TempFolder, and In puts a file name inside it.
class PresetMakeTest : public ::testing::Test {
 protected:
  std::string In(const std::string& name) const { return (folder_ / name).string(); }
  test::TempFolder folder_;
};

// Runs make for every exportable preset and all four movies, then reads each file back with
// LimitBreaches.
TEST_F(PresetMakeTest, EveryPresetKeepsItsPublishedLimits) {
  const std::vector<std::vector<std::string>> movies = {
      {"--text", "Hi", "--effect", "Explode"},
      {"--text", "Hi", "--effect", "Typewriter"},
      {"--text", kLongText, "--effect", "Explode"},
      {"--text", kLongText, "--effect", "Typewriter", "--hold", "1"},
  };
  for (const Preset& preset : Presets()) {
    const std::string extension(preset.extension);
    // A Telegram sticker needs its .tgs export; until the build has one, it is left out.
    if (!exports::ExportFormatFor("x" + extension)) continue;
    for (std::size_t i = 0; i < movies.size(); ++i) {
      // The name joins the preset's name, the movie's index and its extension, so no two runs
      // write the same file.
      const std::string file = In(std::string(preset.name) + std::to_string(i) + extension);
      SCOPED_TRACE(file);
      std::vector<std::string> args = {
          "--preset", std::string(preset.name), "--export", file, "--seed", "3"};
      args.insert(args.end(), movies[i].begin(), movies[i].end());
      const RunResult run = RunMake(args);
      ASSERT_EQ(run.status, 0) << run.err;
      // 300 x 150 is the frame LimitBreaches expects wherever the preset fixes no side, since
      // these movies give no --width or --height.
      EXPECT_EQ(LimitBreaches(preset, file, 300, 150, true), "");
    }
  }
  // Fails if every preset was skipped, so the loop cannot pass while checking nothing.
  EXPECT_FALSE(folder_.Names().empty());
}

// The check passes with transparent false and fails with true, which shows the given --bg was
// painted.
TEST_F(PresetMakeTest, AGivenBackgroundIsDrawn) {
  const std::string file = In("e.gif");
  const RunResult run = RunMake({"--preset", "discord-emoji", "--export", file, "--bg", "203040"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LimitBreaches(*PresetNamed("discord-emoji"), file, 300, 150, false), "");
  EXPECT_NE(LimitBreaches(*PresetNamed("discord-emoji"), file, 300, 150, true), "");
}

// video-overlay fixes no frame, so the user's 320 x 90 is what the file must have.
TEST_F(PresetMakeTest, AnOverlayIsTheMovieWithItsAlpha) {
  const std::string file = In("o.mov");
  const RunResult run = RunMake({"--preset", "video-overlay", "--export", file, "--width", "320",
                                 "--height", "90", "--text", kLongText});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LimitBreaches(*PresetNamed("video-overlay"), file, 320, 90, true), "");
}

// Size 48 and a long text on telegram-emoji's 100 x 100 frame force make to shrink and wrap the
// text, and it reports both on stderr without a warning.
TEST_F(PresetMakeTest, TheTextIsFittedAndTheMovieRetimed) {
  const RunResult run = RunMake({"--preset", "telegram-emoji", "--export", In("e.webm"), "--size",
                                 "48", "--text", kLongText, "--effect", "Typewriter"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("reduced to"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("wrapped into"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
}

// Status 2 is make's usage error, and the folder must stay empty after every case.
TEST_F(PresetMakeTest, WhatBreaksALimitIsAUsageErrorAndWritesNothing) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--preset", "telegram-emoji"}, "writes a .webm file: name it with --export NAME.webm"},
      {{"--preset", "telegram-emoji", "-o", "m.swf"}, "name it with --export NAME.webm"},
      {{"--preset", "telegram-emoji", "--export", "e.gif"},
       "e.gif\": name it with --export NAME.webm"},
      {{"--preset", "slack-emoji", "--export", "e.gif", "--width", "256"}, "--width 256"},
      {{"--preset", "telegram-video-sticker", "--export", "v.webm", "--height", "513"},
       "--height 513"},
      {{"--preset", "telegram-emoji", "--export", "e.webm", "--fps", "50"}, "--fps 50"},
      {{"--preset", "telegram-emoji", "--export", "e.webm", "--duration", "5"}, "--duration 5"},
      {{"--preset", "discord-sticker", "--export", "s.png", "--delay", "3", "--hold", "2"},
       "no time"},
      {{"--preset", "discord-emoji", "--export", "e.gif", "--scale", "2"}, "--scale"},
      {{"--preset", "video-overlay", "--export", "o.mov", "--bg", "000000"}, "--bg"},
      {{"--preset", "tiktok", "--export", "e.webm"}, "unknown preset \"tiktok\"; the presets are"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      // Arguments containing a dot are taken as file names and moved into the temporary folder, so
      // the empty-folder check covers them. Messages such as "e.gif\": name it..." still match,
      // because the full path ends in that name.
      if (arg.find('.') != std::string::npos) arg = In(arg);
    }
    const RunResult run = RunMake(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(folder_.Names().empty());
  }
}

}  // namespace
}  // namespace vq::presets
