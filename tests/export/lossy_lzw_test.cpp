// Lossy LZW: GIFs our writer made, coded anew and read back by FFmpeg's decoder. At distance 0
// every pixel decodes as before; above it the file shrinks, each pixel stays within the
// distance of its colour, and the transparent pixels stay exactly those.
#include "export/raster/gif/lossy_lzw.h"
#include "export/raster/gif/gif_format.h"
#include "export/raster/gif/lossy_gif.h"
#include "read_back.h"
#include "sliding_square.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

// Many colours changing from pixel to pixel, which the writer's palette dithers: short LZW
// strings, so lossy coding has much to gain.
Animation Gradient() {
  const int width = 96, height = 64;
  Animation animation;
  animation.width = width;
  animation.height = height;
  animation.frameCount = 3;
  auto pixels = std::make_shared<std::vector<uint8_t>>();
  animation.picture = [=](std::size_t frame) {
    pixels->assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t* p = &(*pixels)[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
        p[1] = static_cast<uint8_t>((x * y + static_cast<int>(frame) * 40) % 256);
        p[2] = static_cast<uint8_t>(y * 4);
      }
    }
    return std::span<const uint8_t>(*pixels);
  };
  return animation;
}

class LossyGifTest : public ::testing::Test {
 public:
  // The GIF our writer makes of the animation, and that GIF coded anew within `threshold`,
  // each in a file of its own.
  void WriteBoth(const Animation& animation, int threshold) {
    WriteGif(animation, Path("exact.gif"), nullptr);
    const std::vector<uint8_t> recoded =
        RecodeGifLossy(test::ReadBytes(Path("exact.gif")), threshold);
    std::ofstream(Path("lossy.gif"), std::ios::binary)
        .write(reinterpret_cast<const char*>(recoded.data()),
               static_cast<std::streamsize>(recoded.size()));
  }
  std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
  std::uintmax_t Size(const std::string& name) const {
    return std::filesystem::file_size(Path(name));
  }

  test::TempFolder folder_;
};

TEST_F(LossyGifTest, DistanceZeroDecodesToTheSamePixels) {
  const Animation movies[] = {Gradient(), SlidingSquare{.frames = 4}.AsAnimation(),
                              SlidingSquare{.frames = 4, .transparent = true}.AsAnimation()};
  for (const Animation& animation : movies) {
    WriteBoth(animation, 0);
    const Decoded exact = DecodeGif(Path("exact.gif")), lossy = DecodeGif(Path("lossy.gif"));
    ASSERT_EQ(lossy.frames.size(), exact.frames.size());
    EXPECT_TRUE(lossy.frames == exact.frames) << animation.width << " x " << animation.height;
    EXPECT_EQ(lossy.timestamps, exact.timestamps);
  }
}

TEST_F(LossyGifTest, PixelsStayWithinTheDistanceAndTheFileShrinks) {
  const int threshold = 40;
  WriteBoth(Gradient(), threshold);
  EXPECT_LT(Size("lossy.gif"), Size("exact.gif") * 9 / 10);
  const Decoded exact = DecodeGif(Path("exact.gif")), lossy = DecodeGif(Path("lossy.gif"));
  ASSERT_EQ(lossy.frames.size(), exact.frames.size());
  int changed = 0;
  for (std::size_t frame = 0; frame < exact.frames.size(); ++frame) {
    const std::vector<uint8_t>&a = exact.frames[frame], &b = lossy.frames[frame];
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); i += 4) {
      double squared = 0;
      for (std::size_t channel = 0; channel < 3; ++channel) {
        squared += std::pow(a[i + channel] - b[i + channel], 2);
      }
      ASSERT_LE(std::sqrt(squared), threshold) << "frame " << frame << ", pixel " << i / 4;
      changed += squared > 0;
    }
  }
  EXPECT_GT(changed, 0);
}

TEST_F(LossyGifTest, TransparentPixelsStayTransparentAndNoOthersBecomeSo) {
  WriteBoth(SlidingSquare{.frames = 4, .transparent = true}.AsAnimation(), 255);
  const Decoded exact = DecodeGif(Path("exact.gif")), lossy = DecodeGif(Path("lossy.gif"));
  ASSERT_EQ(lossy.frames.size(), exact.frames.size());
  for (std::size_t frame = 0; frame < exact.frames.size(); ++frame) {
    int clear = 0, wrong = 0;
    for (std::size_t i = 3; i < exact.frames[frame].size(); i += 4) {
      clear += exact.frames[frame][i] == 0;
      wrong += exact.frames[frame][i] != lossy.frames[frame][i];
    }
    EXPECT_GT(clear, 0) << "frame " << frame;
    EXPECT_EQ(wrong, 0) << "frame " << frame;
  }
}

// An approximation drawn over by nothing after it would stay on the canvas to the end, as a
// trail of specks where the letters passed: only pixels the next frame draws anew are
// approximated, and the last frame, shown longest, is exact.
TEST_F(LossyGifTest, NoApproximationOutlastsTheNextFrame) {
  const Animation movies[] = {Gradient(), SlidingSquare{.frames = 6}.AsAnimation(),
                              SlidingSquare{.frames = 6, .transparent = true}.AsAnimation()};
  for (const Animation& animation : movies) {
    WriteBoth(animation, 120);
    const Decoded exact = DecodeGif(Path("exact.gif")), lossy = DecodeGif(Path("lossy.gif"));
    ASSERT_EQ(lossy.frames.size(), exact.frames.size());
    EXPECT_TRUE(lossy.frames.back() == exact.frames.back()) << animation.width;
  }
  EXPECT_LT(Size("lossy.gif"), Size("exact.gif")) << "the square's frames still approximated";
}

TEST_F(LossyGifTest, BytesThatAreNotAWholeGifAreRefused) {
  WriteGif(SlidingSquare{.frames = 2}.AsAnimation(), Path("exact.gif"), nullptr);
  const std::vector<uint8_t> gif = test::ReadBytes(Path("exact.gif"));
  const std::vector<uint8_t> cut(gif.begin(), gif.begin() + static_cast<long>(gif.size() / 2));
  EXPECT_THROW(RecodeGifLossy(cut, 20), std::runtime_error);
  std::vector<uint8_t> png = gif;
  png[0] = 0x89;
  EXPECT_THROW(RecodeGifLossy(png, 20), std::runtime_error);
}

// The code stream alone, through our decoder: strings long and short, the dictionary filled
// past its 4096 entries (a clear code mid-stream), codes of every width from 3 bits up.
TEST(LossyLzwTest, ExactCodingReadsBackThroughEveryCodeWidth) {
  struct Case {
    const char* name;
    int minCodeSize;
    std::vector<uint8_t> indices;
  };
  std::vector<uint8_t> noise(40000), runs(40000);
  uint32_t state = 1;
  for (std::size_t i = 0; i < noise.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    noise[i] = static_cast<uint8_t>(state >> 24);
    runs[i] = static_cast<uint8_t>(i / 700 % 4);
  }
  const Case cases[] = {
      {"OnePixel", 2, {3}},
      {"Noise", 8, noise},
      {"RunsOfFourColours", 2, runs},
  };
  for (const Case& c : cases) {
    LossyCoding exact;
    exact.minCodeSize = c.minCodeSize;
    const std::vector<uint8_t> codes = EncodeLossyLzw(c.indices, exact);
    EXPECT_EQ(DecodeLzw(codes, c.minCodeSize, c.indices.size()), c.indices) << c.name;
  }
}

// Two near greys in no order the dictionary can learn: lossy coding merges them where it
// may, and codes every pixel marked exact as it is.
TEST(LossyLzwTest, PixelsMarkedExactAreCodedExactly) {
  const PaletteColour palette[] = {{100, 100, 100}, {104, 100, 100}, {0, 0, 0}, {255, 255, 255}};
  std::vector<uint8_t> indices(2048), may(indices.size());
  uint32_t state = 7;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    indices[i] = static_cast<uint8_t>((state = state * 1664525 + 1013904223) >> 31);
    may[i] = i % 64 < 32;
  }
  LossyCoding coding;
  coding.minCodeSize = 2;
  coding.palette = palette;
  coding.threshold = 20;
  coding.mayApproximate = may;
  const std::vector<uint8_t> decoded =
      DecodeLzw(EncodeLossyLzw(indices, coding), coding.minCodeSize, indices.size());
  ASSERT_EQ(decoded.size(), indices.size());
  int approximated = 0;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (may[i] == 0) {
      ASSERT_EQ(decoded[i], indices[i]) << "pixel " << i;
    }
    approximated += decoded[i] != indices[i];
  }
  EXPECT_GT(approximated, 0);
}

}  // namespace
}  // namespace vq::exports
