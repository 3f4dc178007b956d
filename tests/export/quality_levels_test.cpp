// The quality levels a size cap searches: level 0 is the export without a cap, byte for byte,
// and each format's files shrink as the level rises (Lottie's are also played by rlottie in
// rlottie_test.cpp).
#include "app/capture_movie.h"
#include "export/export_format.h"
#include "read_back.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
}  // namespace vq::exports
