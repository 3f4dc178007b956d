// Capturing a build's movie in memory: the same movie as the build writes, with no file, and
// the next build's random state untouched.
#include "app/capture_movie.h"

#include "app/build_movie.h"
#include "export/swf/swf_encoder.h"
#include "movielib/flash_library.h"
#include "tests/app/pinned_builds.h"
#include "tests/support/expect_throw.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vq::app {
namespace {

using test::ReadBytes;

namespace fs = std::filesystem;

class NoOpener : public page::DesktopOpener {
 public:
  void Open(const std::string&) override {}
};

class CaptureTest : public testing::Test {
 protected:
  /// A real build through libvelloranflash, capturing its movie for useCaptured where there is
  /// one; returns the bytes it wrote.
  std::vector<uint8_t> Build(const std::string& text, const BuildSettings& settings,
                             const engine::TextFont& font, engine::Random& random,
                             const CapturedMovieUse& useCaptured = nullptr) {
    movielib::FlashLibrary library;
    NoOpener opener;
    BuildServices services{library, random, opener};
    services.useCaptured = useCaptured;
    BuildState state;
    state.textFont = font;
    BuildMovie((folder_ / "movie").string(), text, settings, state, services);
    return ReadBytes(folder_ / "movie.swf");
  }

  test::TempFolder folder_;
};

TEST_F(CaptureTest, CaptureThenEncodeShowsThePinnedFrames) {
  for (const PinnedBuild& build : PinnedBuilds()) {
    SCOPED_TRACE(build.name);
    const model::Movie movie =
        CaptureMovie(build.text, build.settings, build.font, engine::Random{build.seed});
    EXPECT_EQ(ShownFramesDigest(exports::swf::EncodeMovie(movie)), build.shownFrames);
  }
}

TEST_F(CaptureTest, LeavesTheNextBuildsRandomStateAndShowsWhatThatBuildWrites) {
  for (int32_t effect : {0, 1, 4}) {  // the effects that draw random numbers
    SCOPED_TRACE(effect);
    BuildSettings settings;
    settings.effectIndex = effect;
    engine::Random random{2024};
    const model::Movie captured = CaptureMovie("Random", settings, engine::TextFont{}, random);
    EXPECT_EQ(random.randomState, 2024u);
    EXPECT_EQ(captured.text, "Random");  // what a page says the picture shows
    const std::vector<uint8_t> preview = exports::swf::EncodeMovie(captured);
    EXPECT_EQ(
        exports::swf::EncodeMovie(CaptureMovie("Random", settings, engine::TextFont{}, random)),
        preview);

    const std::vector<uint8_t> written = Build("Random", settings, engine::TextFont{}, random);
    EXPECT_NE(random.randomState, 2024u);  // the build itself draws
    EXPECT_EQ(written, preview);
  }
}

// A build that captures its movie on the way hands over what CaptureMovie gives, before it
// writes its own movie, and writes the same movie as a build that captures nothing.
TEST_F(CaptureTest, ABuildCapturesWhatCaptureMovieGivesBeforeWritingTheSameMovie) {
  std::vector<PinnedBuild> builds = PinnedBuilds();
  PinnedBuild timed = builds[0];  // Explode draws random numbers
  timed.name = "Timed";
  timed.settings.timing = {
      .durationSeconds = 3, .ease = engine::Ease::kInOut, .delaySeconds = 0.5, .holdSeconds = 1};
  builds.push_back(timed);
  timed.name = "Held";
  timed.settings.timing = MovieTiming{};
  timed.settings.timing.holdSeconds = 2;
  builds.push_back(timed);
  for (const PinnedBuild& build : builds) {
    SCOPED_TRACE(build.name);
    engine::Random random{build.seed};
    const std::vector<uint8_t> uncaptured = Build(build.text, build.settings, build.font, random);
    fs::remove(folder_ / "movie.swf");

    random = engine::Random{build.seed};
    int captures = 0;
    std::vector<uint8_t> captured;
    Build(build.text, build.settings, build.font, random, [&](const model::Movie& movie) {
      ++captures;
      EXPECT_FALSE(fs::exists(folder_ / "movie.swf"));
      EXPECT_EQ(movie.text, build.text);
      captured = exports::swf::EncodeMovie(movie);
    });
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(captured, exports::swf::EncodeMovie(CaptureMovie(
                            build.text, build.settings, build.font, engine::Random{build.seed})));
    EXPECT_EQ(ReadBytes(folder_ / "movie.swf"), uncaptured);
  }
}

TEST_F(CaptureTest, FailsWithTheMessagesOfABuild) {
  const std::string tooLong(65536, 'x');
  BuildSettings noSuchEffect;
  noSuchEffect.effectIndex = 8;
  const struct {
    std::string text;
    BuildSettings settings;
    const char* message;
  } cases[] = {{tooLong, BuildSettings{}, "too many characters for one movie (at most 65535)"},
               {"A", noSuchEffect, "there is no effect 8"}};
  for (const auto& c : cases) {
    engine::Random random;
    EXPECT_THROW_MSG(Build(c.text, c.settings, engine::TextFont{}, random), std::exception,
                     c.message);
    EXPECT_THROW_MSG(CaptureMovie(c.text, c.settings, engine::TextFont{}, random), std::exception,
                     c.message);
  }
  EXPECT_FALSE(fs::exists(folder_ / "temp.html"));
}

}  // namespace
}  // namespace vq::app
