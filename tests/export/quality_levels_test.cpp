// The quality levels a size cap searches: level 0 is the export without a cap, byte for byte,
// and each format's files shrink as the level rises (Lottie's are also played by rlottie in
// rlottie_test.cpp).
#include "app/capture_movie.h"
#include "export/export_format.h"
#include "read_back.h"
#include "render/frame_renderer.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vq::exports {

// Test names and messages show a format by its extension (movie_exports_test.cpp).
void PrintTo(const ExportFormat& format, std::ostream* out);

namespace {

namespace fs = std::filesystem;

// A title of soft edges in a few colours, as a sticker: many more than a small palette holds.
model::Movie Sticker() {
  app::BuildSettings settings;
  settings.width = 160;
  settings.height = 80;
  settings.effectIndex = 5;  // Wave
  engine::TextFont font;
  font.color = 0x002060c0;
  engine::Random random;
  random.randomState = 7;
  return app::CaptureMovie("Wavy!", settings, font, random);
}

std::vector<ExportFormat> CappedFormats() {
  std::vector<ExportFormat> formats;
  for (const ExportFormat& format : ExportFormats()) {
    if (format.qualityLevels > 0 && format.extension != ".apng") formats.push_back(format);
  }
  return formats;
}

// The settings x264 writes into the stream it codes: "x264 - core 164 ... crf=16.0 ...".
std::string X264Settings(const std::vector<uint8_t>& file) {
  const std::string bytes(file.begin(), file.end());
  const std::size_t start = bytes.find("x264 - core");
  if (start == std::string::npos) return {};
  return bytes.substr(start, bytes.find('\0', start) - start);
}

class QualityLevelTest : public ::testing::TestWithParam<ExportFormat> {
 public:
  static void SetUpTestSuite() { movie_ = new model::Movie(Sticker()); }
  static void TearDownTestSuite() { delete movie_; }

  std::vector<uint8_t> Export(ExportOptions options, const std::string& name) {
    const std::string path = (folder_ / (name + std::string(GetParam().extension))).string();
    GetParam().write(*movie_, options, path, nullptr);
    return test::ReadBytes(path);
  }

  static ExportOptions Transparent(int level) {
    ExportOptions options;
    options.transparent = true;
    options.qualityLevel = level;
    return options;
  }

  static model::Movie* movie_;
  test::TempFolder folder_;
};

model::Movie* QualityLevelTest::movie_ = nullptr;

TEST_P(QualityLevelTest, LevelZeroIsTheExportWithoutACap) {
  ExportOptions capped = Transparent(0);
  capped.maxBytes = 1;  // the writer itself reads only the level
  // Both files under one name, as a Lottie file holds its own.
  const std::string extension(GetParam().extension);
  const auto path = [&](const char* name) { return (folder_ / (name + extension)).string(); };
  const std::vector<uint8_t> atLevelZero = Export(capped, "movie");
  fs::rename(path("movie"), path("capped"));
  const std::vector<uint8_t> plain = Export(Transparent(0), "movie");
  if (extension == ".mp4") {
    // x264 codes one movie in other bits now and then once other exports have run in the
    // process under load: the encoder's settings, which it writes into the file, must agree.
    EXPECT_EQ(X264Settings(atLevelZero), X264Settings(plain));
    EXPECT_NE(X264Settings(plain).find(" crf=16.0 "), std::string::npos);
    return;
  }
  if (extension != ".webm") {
    EXPECT_EQ(atLevelZero, plain);
    return;
  }
  // A WebM file holds a random identity of its own: its pictures must agree.
  EXPECT_EQ(DecodeWithFfmpeg(path("capped"), "libvpx-vp9").frames,
            DecodeWithFfmpeg(path("movie"), "libvpx-vp9").frames);
}

TEST_P(QualityLevelTest, FilesShrinkAsTheLevelRises) {
  std::vector<std::size_t> sizes;
  for (int level = 0; level < GetParam().qualityLevels; ++level) {
    sizes.push_back(Export(Transparent(level), "level" + std::to_string(level)).size());
  }
  // Each level at most a hair larger than the one below, and the last far smaller than the
  // first; a Lottie wave's keys change too much from frame to frame to merge into many lines,
  // and its outlines keep their points. The sticker and dotLottie compress the same document,
  // and what the places cut compresses well already: they need only be smaller.
  for (std::size_t level = 1; level < sizes.size(); ++level) {
    EXPECT_LE(sizes[level], sizes[level - 1] * 102 / 100) << "level " << level;
  }
  const std::string_view extension = GetParam().extension;
  const std::size_t share = extension == ".json"                            ? 90
                            : extension == ".tgs" || extension == ".lottie" ? 100
                                                                            : 75;
  EXPECT_LT(sizes.back(), sizes.front() * share / 100);
}

INSTANTIATE_TEST_SUITE_P(Formats, QualityLevelTest, ::testing::ValuesIn(CappedFormats()),
                         [](const auto& info) {
                           return std::string(info.param.extension.substr(1));
                         });

// APNG's levels as FFmpeg reads them: an opaque movie's are indexed in one palette (the
// sticker's colours fit in 256, so its first level is exact), a transparent one's keep every
// level of alpha; each level is no larger than the one below it, and every frame stays close
// to the renderer's, the last level least.
struct ApngCase {
  const char* name;
  bool transparent;
  int colourTypeAbove0;             // the PNG header's: 3 indexed, 6 RGBA
  double psnrAtLevel1, psnrAtLast;  // dB: 99 for identical pictures
};

class ApngLevelTest : public ::testing::TestWithParam<ApngCase> {};

TEST_P(ApngLevelTest, LevelsDecodeCloseToTheRenderersFramesAndShrink) {
  const ApngCase& at = GetParam();
  const model::Movie movie = Sticker();
  const std::span<const ExportFormat> formats = ExportFormats();
  const auto apng = std::find_if(formats.begin(), formats.end(),
                                 [](const ExportFormat& f) { return f.extension == ".png"; });
  ASSERT_NE(apng, formats.end());
  test::TempFolder folder;
  render::FrameRenderer renderer(movie);
  std::uintmax_t previousSize = 0;
  for (int level = 0; level < apng->qualityLevels; ++level) {
    ExportOptions options;
    options.transparent = at.transparent;
    options.qualityLevel = level;
    const std::string path = (folder / ("level" + std::to_string(level) + ".png")).string();
    apng->write(movie, options, path, nullptr);
    const std::uintmax_t size = fs::file_size(path);
    if (level > 0) {
      EXPECT_LE(size, previousSize) << "level " << level;
      // The colour type follows the signature, the header's length and name, its sides and
      // its bit depth.
      EXPECT_EQ(test::ReadBytes(path).at(25), at.colourTypeAbove0) << "level " << level;
    }
    previousSize = size;
    const Decoded decoded = DecodeWithFfmpeg(path);
    ASSERT_EQ(decoded.frames.size(), movie.frames.size()) << "level " << level;
    double worst = 99;
    std::size_t partlyCovered = 0;
    for (std::size_t frame = 0; frame < movie.frames.size(); ++frame) {
      const render::Image drawn = renderer.RenderFrame(frame, {1, at.transparent});
      worst = std::min(worst, Psnr(drawn.pixels, drawn.width, drawn.height, decoded.frames[frame],
                                   decoded.width));
      for (std::size_t i = 3; i < decoded.frames[frame].size(); i += 4) {
        partlyCovered += decoded.frames[frame][i] > 0 && decoded.frames[frame][i] < 255;
      }
    }
    const double least = level == 0 ? 45 : level == 1 ? at.psnrAtLevel1 : at.psnrAtLast;
    EXPECT_GE(worst, least) << "level " << level;
    // A transparent movie's soft edges keep their partial cover at every level.
    EXPECT_EQ(partlyCovered > 0, at.transparent) << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Apng, ApngLevelTest,
                         ::testing::Values(ApngCase{"Opaque", false, 3, 99, 38},
                                           ApngCase{"Transparent", true, 6, 55, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::exports
