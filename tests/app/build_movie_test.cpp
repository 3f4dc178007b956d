/*
 * Tests the movie build. BuildMovie drives a library that records each call as a line of text,
 * draws from a shared random source, writes a page next to the movie and asks an opener to show
 * it. The tests check how many frames each effect makes, the exact order of the calls, that the
 * random state carries from one build to the next, and how page and memory failures are reported.
 * Helper tests cover how a chosen name becomes the movie file, how an error message is punctuated,
 * and how ActionPlayback turns character actions into frames.
 */
#include "app/build_movie.h"

#include "app/effect_table.h"
#include "fonts/text_metrics.h"

#include "tests/support/expect_throw.h"
#include "tests/support/files.h"
#include "tests/support/recording_library.h"
#include "tests/support/recording_opener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vq::app {
namespace {

using test::CountingLibrary;
using test::RecordingLibrary;
using test::RecordingOpener;

namespace fs = std::filesystem;

/// A build into a fresh folder with a recording library.
class BuildTest : public ::testing::Test {
 protected:
  /// Builds text with the effect; returns the number of frames the movie holds.
  int32_t Build(const std::string& text, int32_t effectIndex, const std::string& name = "movie") {
    // The library and state outlive each call, so the frames are counted as the difference from
    // before this build.
    settings.effectIndex = effectIndex;
    // The build draws on the fixture's library, random source and opener.
    BuildServices services{library, random, opener};
    const int32_t before = library.Frames();
    BuildMovie((folder_ / name).string(), text, settings, state, services);
    return library.Frames() - before;
  }

  test::TempFolder folder_;
  RecordingLibrary library;
  engine::Random random;
  RecordingOpener opener;
  BuildSettings settings;
  BuildState state;
};

// Only the last extension of the file name is replaced, dots in folder names are ignored, and a
// trailing dot simply gains "swf".
TEST(MovieFileFor, ReplacesOrAppendsTheExtension) {
  const struct {
    const char* chosen;
    const char* movie;
  } cases[] = {
      {"clip", "clip.swf"},           {"clip.txt", "clip.swf"},
      {"clip.swf", "clip.swf"},       {"/movies/clip", "/movies/clip.swf"},
      {"/a.b/clip", "/a.b/clip.swf"}, {"/x/clip.tar.gz", "/x/clip.tar.swf"},
      {"clip.", "clip.swf"},          {"/x/Untitled.swf", "/x/Untitled.swf"},
  };
  for (const auto& c : cases) EXPECT_EQ(MovieFileFor(c.chosen), c.movie) << c.chosen;
}

// A full stop is added only when the last character is a letter or digit; an empty text stays
// empty.
TEST(ErrorBoxText, AddsAFullStopAfterALetterOrDigit) {
  EXPECT_EQ(ErrorBoxText("File access denied"), "File access denied.");
  EXPECT_EQ(ErrorBoxText("I/O error 17"), "I/O error 17.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!");
  EXPECT_EQ(ErrorBoxText("(x)"), "(x)");
  EXPECT_EQ(ErrorBoxText(""), "");
}

/// One character, 10 pixels wide, with shape id 1.
engine::TextLayout OneCharacter() {
  engine::TextLayout layout;
  layout.charCount = 1;
  layout.shapeIds = {1};
  layout.charWidths = {10};
  return layout;
}

// Traced: the two frame-0 actions apply before any frame (t t). Frame 2 first shows two frames,
// then applies (s s t). The late frame-1 action applies at once (t). Frame 3 shows one more frame
// and applies (s t), giving 3 frames.
TEST(ActionPlayback, ShowsFramesOnlyForwardAndAppliesLateActionsAtOnce) {
  RecordingLibrary library;
  const engine::TextLayout layout = OneCharacter();
  ActionPlayback playback(library, layout);
  for (int32_t frame : {0, 0, 2, 1, 3}) playback.Add({0, frame, engine::TxfmRec{}});
  EXPECT_EQ(library.Frames(), 3);

  std::vector<std::string> kinds;
  for (const std::string& line : library.Lines()) kinds.push_back(line.substr(0, 1));
  EXPECT_EQ(kinds, (std::vector<std::string>{"t", "t", "s", "s", "t", "t", "s", "t"}));
}

// Neither an empty list nor actions at frames 0 or below cause a frame to be shown.
TEST(ActionPlayback, ShowsNoFrameForNoActionsOrFramesBelowOne) {
  const engine::TextLayout layout = OneCharacter();
  for (const engine::ActionList& actions :
       {engine::ActionList{},
        engine::ActionList{{0, -4, engine::TxfmRec{}}, {0, 0, engine::TxfmRec{}}}}) {
    RecordingLibrary library;
    ActionPlayback playback(library, layout);
    for (const engine::CharAction& action : actions) playback.Add(action);
    EXPECT_EQ(library.Frames(), 0);
  }
}

TEST_F(BuildTest, CountsTheFramesOfEveryEffect) {
  // "Your Text" has 9 characters: Typewriter's last one comes in frame 44, Roller's ends at
  // 44 + 5, each wave's last character finishes 8 (Wave Two: 6) frames after it enters.
  const int32_t expected[8] = {12 + 49 + 1, 49 + 1 + 1, 49 + 1, 44 + 1,
                               51 + 1,      16 + 1,     14 + 1, 16 + 1};
  // Each Build counts only its own frames, and the effect index matches kEffects, whose name is
  // printed on failure.
  for (int32_t effect = 0; effect < 8; ++effect) {
    EXPECT_EQ(Build("Your Text", effect), expected[effect]) << kEffects[effect].name;
  }
}

TEST_F(BuildTest, AnEmptyTextStillMakesAMovieAndAPage) {
  // Explode keeps its twelve opening still frames plus one more even with no characters; every
  // other effect but Assemble shows a single frame.
  const int32_t expected[8] = {13, 2, 1, 1, 1, 1, 1, 1};
  for (int32_t effect = 0; effect < 8; ++effect) {
    EXPECT_EQ(Build("", effect), expected[effect]) << kEffects[effect].name;
  }
  EXPECT_TRUE(fs::exists(folder_ / "temp.html"));
  EXPECT_EQ(random.randomState, 0u);  // no draw without characters
}

TEST_F(BuildTest, WritesTheCallsInOrderAndOpensThePage) {
  // The name "a.txt" becomes the movie "a.swf", and Typewriter draws no random numbers, so the
  // lines are exact.
  Build("A", 3, "a.txt");
  const fonts::TextExtent extent = fonts::MeasureTextExtent({"Arial", 24, false, false}, "A");
  // The glyph is centred on the 300 by 150 stage with integer halves of the measured Arial 24
  // extent.
  const std::string x = std::to_string((300 - extent.width) / 2);
  const std::string y = std::to_string((150 - extent.height) / 2);
  const std::string movie = (folder_ / "a.swf").string();
  EXPECT_EQ(library.Lines(),
            (std::vector<std::string>{
                "createMovie 25",
                "setBkColor 255 255 255",
                "makeShape \"Arial\" 65 16 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 -> 1",
                "transformObject 1 1 1 50 50 0 0 0 " + x + " " + y + " 0 0 0 0 0 1 255 255 255 255",
                "showFrame",
                "writeMovie \"" + movie + "\" 300 150 25 0",
            }));
  EXPECT_EQ(state.movieFile, movie);
  // The opener is given the page, not the movie.
  EXPECT_EQ(opener.opened, std::vector<std::string>{(folder_ / "temp.html").string()});
}

TEST_F(BuildTest, ExplodeOpensWithTwelveFramesAtRestAndAssembleEndsAtRest) {
  Build("Hi", 0);
  const std::vector<std::string> explode = library.Lines();
  // makeShape ×2, then the rest placement ×2, then 12 still frames before any action.
  ASSERT_GT(explode.size(), 18u);
  for (int i = 6; i < 18; ++i) EXPECT_EQ(explode[i], "showFrame") << i;
  EXPECT_NE(explode[18], "showFrame");

  // The second build appends to the same recording, so the last lines belong to Assemble.
  Build("Hi", 1);
  const std::vector<std::string> lines = library.Lines();
  const size_t n = lines.size();
  // ... showFrame (tail), rest ×2, showFrame (closing), writeMovie
  EXPECT_EQ(lines[n - 5], "showFrame");
  // The first of the two rest placements ends with full scale and opaque white colour values.
  EXPECT_NE(lines[n - 4].find(" 1 255 255 255 255"), std::string::npos);
  EXPECT_EQ(lines[n - 2], "showFrame");
}

// The second build shows the same number of calls but different ones, because the random source
// carries on from where the first build left it.
TEST_F(BuildTest, KeepsDrawingFromOneSequenceAcrossBuilds) {
  random.randomState = 7;
  Build("Hi", 4);
  const std::vector<std::string> first = library.Lines();
  Build("Hi", 4);
  const std::vector<std::string> both = library.Lines();
  ASSERT_EQ(both.size(), 2 * first.size());
  EXPECT_FALSE(std::equal(first.begin(), first.end(), both.begin() + first.size()));
}

TEST_F(BuildTest, AFailedPageEndsTheBuildAfterTheMovie) {
  settings.effectIndex = 3;
  BuildServices services{library, random, opener};
  try {
    // The page cannot be written into a missing folder; the movie call has already been made, and
    // the error reads "File not found." once punctuated.
    BuildMovie((folder_ / "missing" / "x").string(), "A", settings, state, services);
    FAIL() << "the build went on";
  } catch (const std::exception& error) {
    EXPECT_EQ(ErrorBoxText(error.what()), "File not found.");
  }
  EXPECT_EQ(library.Lines().back().substr(0, 10), "writeMovie");
  EXPECT_TRUE(opener.opened.empty());
  // The movie path is still recorded even though the page failed.
  EXPECT_EQ(state.movieFile, (folder_ / "missing" / "x.swf").string());
}

// A std::bad_alloc from the library is reported as a runtime_error saying "Out of memory", and no
// page is opened.
TEST(BuildMovie, ReportsExhaustedMemoryInTheRunTimesWords) {
  class StarvedLibrary : public CountingLibrary {
    int32_t makeShape(const std::string&, int32_t, int32_t, const int32_t*) override {
      throw std::bad_alloc();
    }
  } library;
  engine::Random random;
  RecordingOpener opener;
  BuildServices services{library, random, opener};
  BuildState state;
  EXPECT_THROW_MSG(BuildMovie("/tmp/vq-starved", "A", BuildSettings{}, state, services),
                   std::runtime_error, "Out of memory");
  EXPECT_TRUE(opener.opened.empty());
}

}  // namespace
}  // namespace vq::app
