// Every raster and video format read back by a decoder that is not ours: frame count, size,
// rate, timing, looping, and pictures that agree with the ones given to the encoder.
#include "export/raster/apng/apng_format.h"
#include "export/raster/gif/gif_format.h"
#include "export/raster/video/video_formats.h"
#include "export/raster/webp/webp_format.h"
#include "read_back.h"
#include "sliding_square.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

namespace fs = std::filesystem;

using Writer = std::function<void(const Animation&, const std::string&, const ExportProgress&)>;

struct Format {
  const char* name;
  const char* extension;
  Writer write;
  std::string codec;    // as ffprobe names it; empty for WebP, which FFmpeg cannot decode
  double minimumPsnr;   // dB, frame by frame
  int alphaTolerance;   // for clear and fully covered pixels; -1: no alpha in the format
  std::string decoder;  // FFmpeg's decoder where its default would drop something
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

const Format kFormats[] = {
    {"Gif", ".gif", WriteGif, "gif", 35, 0, ""},
    {"WebpLossless", ".webp",
     [](const Animation& a, const std::string& p, const ExportProgress& g) {
       WriteWebp(a, false, p, g);
     },
     "", 45, 0, ""},
    {"WebpLossy", ".webp",
     [](const Animation& a, const std::string& p, const ExportProgress& g) {
       WriteWebp(a, true, p, g);
     },
     "", 35, 0, ""},
    {"Apng", ".png", WriteApng, "apng", 45, 0, ""},
    {"Mp4", ".mp4", WriteMp4, "h264", 33, -1, ""},
    {"Webm", ".webm", WriteWebm, "vp9", 33, 32, "libvpx-vp9"},
    {"Mov", ".mov", WriteMov, "prores", 36, 0, ""},
};

class FormatTest : public ::testing::TestWithParam<Format> {
 public:
  std::string Write(const Animation& animation) {
    const std::string path = (folder_ / (std::string("movie") + GetParam().extension)).string();
    GetParam().write(animation, path, nullptr);
    return path;
  }

  Decoded Decode(const std::string& path) {
    return GetParam().codec.empty() ? DecodeWebp(path) : DecodeWithFfmpeg(path, GetParam().decoder);
  }

  // Every decoded frame agrees with the picture it was made from, to the format's PSNR.
  void ExpectPictures(const SlidingSquare& square, const Decoded& decoded, double minimumPsnr) {
    ASSERT_EQ(decoded.frames.size(), square.frames);
    for (std::size_t frame = 0; frame < square.frames; ++frame) {
      EXPECT_GE(Psnr(square.Picture(frame), square.width, square.height, decoded.frames[frame],
                     decoded.width),
                minimumPsnr)
          << "frame " << frame;
    }
  }

  test::TempFolder folder_;
};

TEST_P(FormatTest, DecodersReadEveryFrameAsDrawn) {
  const SlidingSquare square;
  std::size_t drawn = 0;
  const std::string path = Write(square.AsAnimation(&drawn));
  if (!GetParam().codec.empty()) {
    const ProbedStream stream = Probe(path);
    EXPECT_EQ(stream.codec, GetParam().codec);
    EXPECT_EQ(stream.width, square.width);
    EXPECT_EQ(stream.height, square.height);
    EXPECT_EQ(stream.frameRate, "25/1");
    EXPECT_EQ(stream.frames, static_cast<int>(square.frames));
  }
  const Decoded decoded = Decode(path);
  EXPECT_EQ(decoded.width, square.width);
  EXPECT_EQ(decoded.height, square.height);
  ExpectPictures(square, decoded, GetParam().minimumPsnr);
  // Only GIF draws the movie twice (once for its palette); no format holds every picture.
  EXPECT_EQ(drawn, (GetParam().codec == "gif" ? 2 : 1) * square.frames);
}

// The formats that carry alpha.
class AlphaFormatTest : public FormatTest {};

TEST_P(AlphaFormatTest, TransparentBackgroundIsKept) {
  const SlidingSquare square{.transparent = true};
  const Decoded decoded = Decode(Write(square.AsAnimation()));
  ASSERT_EQ(decoded.frames.size(), square.frames);
  for (std::size_t frame = 0; frame < square.frames; ++frame) {
    const std::vector<uint8_t> want = square.Picture(frame);
    const std::vector<uint8_t>& got = decoded.frames[frame];
    int clear = 0, wrong = 0;
    for (std::size_t i = 3; i < want.size(); i += 4) {
      // Fully clear and fully covered pixels keep their alpha exactly; GIF's one transparent
      // index leaves nothing in between, so edges are left out of the count.
      if (want[i] == 0 || want[i] == 255) {
        wrong += std::abs(got[i] - want[i]) > GetParam().alphaTolerance;
      }
      clear += want[i] == 0;
    }
    EXPECT_GT(clear, 0);
    EXPECT_EQ(wrong, 0) << "frame " << frame;
  }
  if (GetParam().codec != "gif") ExpectPictures(square, decoded, GetParam().minimumPsnr);
}

TEST_P(FormatTest, OddSizesAreKeptOrPaddedByRepeatingTheEdge) {
  const SlidingSquare square{.width = 65, .height = 49, .frames = 3};
  const std::string path = Write(square.AsAnimation());
  const Decoded decoded = Decode(path);
  // H.264 in 4:2:0 takes even sizes only, ProRes 422 an even width.
  const bool padded = GetParam().codec == "h264";
  EXPECT_EQ(decoded.width, padded || GetParam().codec == "prores" ? 66 : 65);
  EXPECT_EQ(decoded.height, padded ? 50 : 49);
  ExpectPictures(square, decoded, GetParam().minimumPsnr);
}

const auto kName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Formats, FormatTest, ::testing::ValuesIn(kFormats), kName);

std::vector<Format> AlphaFormats() {
  std::vector<Format> formats;
  std::copy_if(std::begin(kFormats), std::end(kFormats), std::back_inserter(formats),
               [](const Format& format) { return format.alphaTolerance >= 0; });
  return formats;
}
INSTANTIATE_TEST_SUITE_P(Formats, AlphaFormatTest, ::testing::ValuesIn(AlphaFormats()), kName);

// Editors read the profile from the sample entry's code and the colours from the file's tags
// and each picture's; the rate is the animation's exact one, and every frame lasts as long.
// 4444 keeps an odd width, even one whose last block of 16 holds a single column.
TEST(ProResTest, TheBackgroundChoosesTheProfileAndEveryFrameIsTaggedBt709) {
  using ::testing::ElementsAre;
  using ::testing::StartsWith;
  struct Case {
    bool transparent;
    const char* profile;
    const char* tag;          // the sample entry's code
    const char* pixelFormat;  // as FFmpeg's decoder gives it: 4444 at 12 bits, whatever depth
    int width;
  };
  const Case cases[] = {{false, "HQ", "apch", "yuv422p10le", 66},
                        {true, "4444", "ap4h", "yuva444p", 65}};
  const test::TempFolder folder;
  for (const auto& [transparent, profile, tag, pixelFormat, width] : cases) {
    const SlidingSquare clip{
        .width = 65, .height = 49, .frames = 4, .rate = {6528, 256}, .transparent = transparent};
    const std::string path = (folder / "clip.mov").string();
    WriteMov(clip.AsAnimation(), path, nullptr);
    EXPECT_THAT(ProbeFields(path, "codec_name,profile,codec_tag_string,pix_fmt"),
                ElementsAre("prores", profile, tag, StartsWith(pixelFormat)));
    // As FFmpeg's decoder reads them from the pictures.
    EXPECT_THAT(ProbeFields(path, "color_primaries,color_transfer,color_space,color_range"),
                ElementsAre("bt709", "bt709", "bt709", "tv"))
        << transparent;
    // The container's own: primaries, transfer and matrix 1, BT.709, in its colr atom.
    const std::vector<uint8_t> file = test::ReadBytes(path);
    const std::string colr = "colrnclc";
    const auto at = std::search(file.begin(), file.end(), colr.begin(), colr.end());
    ASSERT_GE(file.end() - at, 14) << transparent;
    EXPECT_EQ(std::vector<uint8_t>(at + 8, at + 14), (std::vector<uint8_t>{0, 1, 0, 1, 0, 1}));
    const ProbedStream stream = Probe(path);
    EXPECT_EQ(stream.frameRate, "51/2") << transparent;  // 25.5 per second
    EXPECT_EQ(stream.frames, 4) << transparent;
    const ProbedTiming timing = ProbeTiming(path);
    ASSERT_EQ(timing.durations.size(), 4u) << transparent;
    EXPECT_EQ(std::count(timing.durations.begin(), timing.durations.end(), timing.durations[0]), 4);
    const Decoded decoded = DecodeWithFfmpeg(path);
    EXPECT_EQ(decoded.width, width);
    ASSERT_EQ(decoded.frames.size(), 4u);
    for (std::size_t frame = 0; frame < 4; ++frame) {
      EXPECT_GE(Psnr(clip.Picture(frame), 65, 49, decoded.frames[frame], decoded.width), 36)
          << transparent << " frame " << frame;
    }
  }
}

}  // namespace
}  // namespace vq::exports
