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
  /// A real build through libvelloranflash; returns the bytes it wrote.
  std::vector<uint8_t> Build(const std::string& text, const BuildSettings& settings,
                             const engine::TextFont& font, engine::Random& random) {
    movielib::FlashLibrary library;
    NoOpener opener;
    BuildServices services{library, random, opener};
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
