// Lossy WebP against lossless on real movies: smaller, and still looking as the renderer
// draws them.
#include "app/capture_movie.h"
#include "export/export_format.h"
#include "read_back.h"
#include "render/frame_renderer.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vq::exports {
namespace {

namespace fs = std::filesystem;

// A similarity at which a viewer sees no difference.
constexpr double kMinimumSsim = 0.97;

struct LossyCase {
  const char* name;
  const char* text;
  int32_t width;
  int32_t height;
  int32_t effect;  // index in the effect table
  bool transparent;
};

void PrintTo(const LossyCase& movie, std::ostream* out) { *out << movie.name; }

class LossyWebpTest : public ::testing::TestWithParam<LossyCase> {
 public:
  void SetUp() override {
    app::BuildSettings settings;
    settings.width = GetParam().width;
    settings.height = GetParam().height;
    settings.effectIndex = GetParam().effect;
    engine::Random random;
    random.randomState = 1;
    movie_ = app::CaptureMovie(GetParam().text, settings, engine::TextFont{}, random);
  }

  std::string Export(bool lossy) {
    ExportOptions options;
    options.transparent = GetParam().transparent;
    options.lossy = lossy;
    const std::string path = (folder_ / (lossy ? "lossy.webp" : "lossless.webp")).string();
    ExportFormatFor(path)->write(movie_, options, path, nullptr);
    return path;
  }

  test::TempFolder folder_;
  model::Movie movie_;
};

// Movies whose lossy frames are smaller.
class SmallerLossyTest : public LossyWebpTest {};

TEST_P(SmallerLossyTest, IsSmallerThanLosslessAndLooksAsRendered) {
  const std::string lossy = Export(true);
  EXPECT_LT(fs::file_size(lossy), fs::file_size(Export(false)));

  const Decoded decoded = DecodeWebp(lossy);
  render::FrameRenderer renderer(movie_);
  for (std::size_t frame = 0; frame < movie_.frames.size(); ++frame) {
    const std::size_t shown = ShownFrame(decoded, frame, movie_.frameRate8_8);
    ASSERT_LT(shown, decoded.frames.size());
    const render::Image picture = renderer.RenderFrame(frame, {1, GetParam().transparent});
    EXPECT_GE(
        Ssim(picture.pixels, picture.width, picture.height, decoded.frames[shown], decoded.width),
        kMinimumSsim)
        << "frame " << frame;
  }
}

const auto kName = [](const auto& info) { return std::string(info.param.name); };

// A title on its background, and a sticker that leaves it out.
INSTANTIATE_TEST_SUITE_P(Movies, SmallerLossyTest,
                         ::testing::Values(LossyCase{"Title", "Hello World", 240, 60, 0, false},
                                           LossyCase{"Sticker", "Hello World", 200, 60, 5, true}),
                         kName);

// A tiny sticker, whose lossy frames gain nothing on its few soft edges.
class NoSmallerLossyTest : public LossyWebpTest {};

TEST_P(NoSmallerLossyTest, IsNoLargerThanLossless) {
  EXPECT_LE(fs::file_size(Export(true)), fs::file_size(Export(false)));
}

INSTANTIATE_TEST_SUITE_P(Movies, NoSmallerLossyTest,
                         ::testing::Values(LossyCase{"TinySticker", "Hi", 100, 40, 0, true}),
                         kName);

}  // namespace
}  // namespace vq::exports
