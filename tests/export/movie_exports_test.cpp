// A real movie through every row of the table of formats: the decoded frames agree with the
// renderer's, at the scale asked, with or without the background.
#include "app/capture_movie.h"
#include "export/export_format.h"
#include "read_back.h"
#include "render/frame_renderer.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Test names and messages show a format by its extension.
void PrintTo(const ExportFormat& format, std::ostream* out) { *out << format.extension; }

namespace {

// The smallest PSNR each format keeps, in dB: exact ones 45, lossy ones 35.
double MinimumPsnr(std::string_view extension) {
  return extension == ".png" || extension == ".apng" || extension == ".webp" ? 45 : 35;
}

model::Movie SmallMovie() {
  app::BuildSettings settings;
  settings.width = 160;
  settings.height = 60;
  settings.bkcolor = 0x00d0f4ff;  // cream: red ff, green f4, blue d0
  engine::TextFont font;
  font.color = 0x00000080;  // dark red
  engine::Random random;
  random.randomState = 99;
  return app::CaptureMovie("Hi!", settings, font, random);
}

class MovieExportTest : public ::testing::TestWithParam<ExportFormat> {
 public:
  static void SetUpTestSuite() { movie_ = new model::Movie(SmallMovie()); }
  static void TearDownTestSuite() { delete movie_; }

  Decoded Export(const ExportOptions& options) {
    const std::string path = (folder_ / ("movie" + std::string(GetParam().extension))).string();
    GetParam().write(*movie_, options, path, nullptr);
    if (GetParam().extension == ".webp") return DecodeWebp(path);
    return DecodeWithFfmpeg(path, GetParam().extension == ".webm" ? "libvpx-vp9" : "");
  }

  // Every frame of the movie against the decoded one that shows at its time.
  void ExpectFramesAsRendered(const Decoded& decoded, const render::RenderOptions& drawing) {
    render::FrameRenderer renderer(*movie_);
    const std::size_t frames = movie_->frames.size();
    if (decoded.timestamps.empty()) {
      ASSERT_EQ(decoded.frames.size(), frames);
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
      const std::size_t shown = ShownFrame(decoded, frame, movie_->frameRate8_8);
      const render::Image picture = renderer.RenderFrame(frame, drawing);
      ASSERT_LT(shown, decoded.frames.size());
      EXPECT_GE(
          Psnr(picture.pixels, picture.width, picture.height, decoded.frames[shown], decoded.width),
          MinimumPsnr(GetParam().extension))
          << "frame " << frame;
    }
  }

  static model::Movie* movie_;
  test::TempFolder folder_;
};

model::Movie* MovieExportTest::movie_ = nullptr;

TEST_P(MovieExportTest, FramesAreTheRenderersAtTheScaleAsked) {
  ExportOptions options;
  options.scale = 1.5;
  const Decoded decoded = Export(options);
  EXPECT_EQ(decoded.width, 240);
  EXPECT_EQ(decoded.height, 90);
  ExpectFramesAsRendered(decoded, {1.5, false});
}

TEST_P(MovieExportTest, TransparentFramesLeaveTheBackgroundOutWhereTheFormatKeepsAlpha) {
  ExportOptions options;
  options.transparent = true;
  const Decoded decoded = Export(options);
  const bool keepsAlpha = GetParam().keepsAlpha;
  // A corner is background in every frame.
  EXPECT_EQ(decoded.frames.front()[3], keepsAlpha ? 0 : 255);
  // GIF keeps no partial alpha: its edges are either in or out.
  if (GetParam().extension != ".gif") {
    ExpectFramesAsRendered(decoded, {1, keepsAlpha});
  }
}

// How far each format that keeps every level of alpha may move a pixel's alpha (GIF keeps only
// in or out), and whether the clear background and the letters' opaque insides come back
// exactly. VP9 codes its alpha plane lossy; ProRes stores 10 bits that FFmpeg decodes to 12.
struct AlphaKept {
  int tolerance;
  bool exactEnds;
};
AlphaKept AlphaKeptBy(std::string_view extension) {
  if (extension == ".webm") return {32, false};
  if (extension == ".mov") return {1, true};
  return {0, true};
}

TEST_P(MovieExportTest, TransparentFramesKeepTheRenderersAlphaAtEveryPixel) {
  if (!GetParam().keepsAlpha || GetParam().extension == ".gif") {
    GTEST_SKIP() << "no levels of alpha in this format";
  }
  ExportOptions options;
  options.transparent = true;
  const Decoded decoded = Export(options);
  render::FrameRenderer renderer(*movie_);
  int worst = 0;
  std::size_t clear = 0, edge = 0, covered = 0, wrongEnds = 0;
  for (std::size_t frame = 0; frame < movie_->frames.size(); ++frame) {
    const render::Image picture = renderer.RenderFrame(frame, {1, true});
    const std::size_t shown = ShownFrame(decoded, frame, movie_->frameRate8_8);
    ASSERT_LT(shown, decoded.frames.size());
    ASSERT_EQ(decoded.frames[shown].size(), picture.pixels.size());
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) {
      const int want = picture.pixels[i];
      const int got = decoded.frames[shown][i];
      worst = std::max(worst, std::abs(got - want));
      clear += want == 0;
      edge += want > 0 && want < 255;
      covered += want == 255;
      // The background stays clear and the letters' insides opaque.
      wrongEnds += (want == 0 || want == 255) && got != want;
    }
  }
  const AlphaKept kept = AlphaKeptBy(GetParam().extension);
  EXPECT_LE(worst, kept.tolerance);
  if (kept.exactEnds) {
    EXPECT_EQ(wrongEnds, 0u);
  }
  EXPECT_GT(clear, 0u);
  EXPECT_GT(edge, 0u);
  EXPECT_GT(covered, 0u);
}

// The picture formats, which the decoders read back frame by frame. The vector formats are
// played by browsers and Lottie players in tests of their own.
std::vector<ExportFormat> PictureFormats() {
  std::vector<ExportFormat> formats;
  for (const ExportFormat& format : ExportFormats()) {
    const std::string_view e = format.extension;
    if (e != ".html" && e != ".svg" && e != ".json" && e != ".tgs" && e != ".lottie") {
      formats.push_back(format);
    }
  }
  return formats;
}

INSTANTIATE_TEST_SUITE_P(Table, MovieExportTest, ::testing::ValuesIn(PictureFormats()),
                         [](const auto& info) {
                           return std::string(info.param.extension.substr(1));
                         });

// A movie of one empty frame on a stage of this size, at a rate in 8.8 fixed point.
model::Movie EmptyStage(int width, int height, uint16_t rate8_8) {
  model::Movie movie;
  movie.width = model::Twips::FromPixels(width);
  movie.height = model::Twips::FromPixels(height);
  movie.frameRate8_8 = rate8_8;
  movie.frames.resize(1);
  return movie;
}

struct LimitCase {
  const char* extension;
  int width, height;
  uint16_t rate8_8;
  double holdSeconds;
  bool accepted;
};

// At each limit of each row, what the table's check lets through the encoder writes, and the
// step beyond is refused before any encoder is asked: a request never fails half-way.
TEST(ExportLimitsTest, TheCheckLetsThroughJustWhatTheEncodersWrite) {
  const LimitCase cases[] = {
      {".gif", 4, 4, 1, 399.33, true},  // one frame of 256 s, the slowest rate
      {".gif", 4, 4, 1, 399.34, false},       {".gif", 4, 4, 25 * 256, 655.29, true},
      {".gif", 4, 4, 25 * 256, 655.3, false}, {".gif", 4, 4, 30 * 256, 655.29, true},
      {".gif", 4, 4, 0x7FFF, 655.32, true},  // the fastest rate: frames of 2/100 s
      {".gif", 4, 4, 0x7FFF, 655.33, false},  {".png", 4, 4, 1, 3600, true},
      {".png", 4, 4, 1, 3600.01, false},      {".png", 4, 4, 1, std::nan(""), false},
      {".png", 16384, 2, 256, 0, true},       {".png", 16385, 2, 256, 0, false},
      {".webp", 16383, 2, 256, 0, true},      {".webp", 2, 16384, 256, 0, false},
      {".mp4", 8192, 2, 256, 0, true},        {".mp4", 2, 8193, 256, 0, false},
      {".mp4", 8192, 4353, 256, 0, false},  // 8192 x 4352 at most
      {".webm", 16384, 2, 256, 0, true},      {".svg", 16385, 2, 256, 0, false},
      {".mov", 16384, 3, 256, 0, true},       {".mov", 3, 16385, 256, 0, false},
  };
  const test::TempFolder folder;
  for (const LimitCase& c : cases) {
    const ExportFormat& format = *ExportFormatFor(c.extension);
    const model::Movie movie = EmptyStage(c.width, c.height, c.rate8_8);
    ExportOptions options;
    options.holdSeconds = c.holdSeconds;
    const std::string refused = Refusal(format, movie, options);
    const std::string name = std::string(c.extension) + " " + std::to_string(c.width) + " x " +
                             std::to_string(c.height) + " held " + std::to_string(c.holdSeconds);
    EXPECT_EQ(refused.empty(), c.accepted) << name << ": " << refused;
    if (c.accepted) {
      EXPECT_NO_THROW(format.write(
          movie, options, (folder / ("a" + std::string(format.extension))).string(), nullptr))
          << name;
    }
  }
}

struct StickerCase {
  int width, height, framesPerSecond;
  std::size_t frames;
  double holdSeconds;
  std::string refusal;  // "" where it is taken
};

// A sticker takes one stage, 60 frames a second and 3 seconds at most, the hold included; the
// plain Lottie file takes every one of these movies.
TEST(ExportLimitsTest, AStickerTakesOneStageAndAShortAnimationOnly) {
  const std::string in = " in Telegram animated sticker, ";
  const StickerCase cases[] = {
      {512, 512, 60, 180, 0, ""},
      {512, 512, 30, 60, 1, ""},  // 2 s of frames, then the hold
      {512, 512, 1, 0, 2, ""},    // a movie of no frame still shows one
      {511, 512, 30, 1, 0, "the stage is 512 x 512 pixels" + in + "not 511 x 512"},
      {512, 1024, 30, 1, 0, "the stage is 512 x 512 pixels" + in + "not 512 x 1024"},
      {512, 512, 61, 1, 0, "at most 60 frames per second" + in + "not 61"},
      {512, 512, 60, 181, 0,
       "at most 3 seconds" + in + "the hold included, not 3.02: make it shorter"},
      {512, 512, 30, 60, 1.04,
       "at most 3 seconds" + in + "the hold included, not 3.04: make it shorter"},
      {512, 512, 1, 0, 2.01,
       "at most 3 seconds" + in + "the hold included, not 3.01: make it shorter"},
  };
  for (const StickerCase& c : cases) {
    model::Movie movie = EmptyStage(c.width, c.height, c.framesPerSecond * 256);
    movie.frames.resize(c.frames);
    ExportOptions options;
    options.holdSeconds = c.holdSeconds;
    const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                             std::to_string(c.frames) + " frames at " +
                             std::to_string(c.framesPerSecond);
    EXPECT_EQ(Refusal(*ExportFormatFor("a.tgs"), movie, options), c.refusal) << name;
    EXPECT_EQ(Refusal(*ExportFormatFor("a.json"), movie, options), "") << name;
  }
}

}  // namespace
}  // namespace vq::exports
