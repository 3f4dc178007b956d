// The GIF read back by FFmpeg's decoder: repeated frames merged into longer delays, colours
// kept exactly where the palette holds them all, and the movie's colours as counted.
#include "export/raster/gif/gif_format.h"
#include "export/raster/palette/movie_colours.h"
#include "export/raster/quality_levels.h"
#include "read_back.h"
#include "render/image.h"
#include "sliding_square.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

class GifTest : public ::testing::Test {
 public:
  std::string PathOf(const std::string& name) const { return (folder_.path() / name).string(); }

  test::TempFolder folder_;
};

// An animation that shows SlidingSquare's picture `shown[i]` as its frame i.
Animation Showing(const SlidingSquare& square, const std::vector<std::size_t>& shown) {
  Animation animation = square.AsAnimation();
  animation.frameCount = shown.size();
  auto picture = std::make_shared<std::vector<uint8_t>>();
  animation.picture = [square, shown, picture](std::size_t frame) {
    *picture = square.Picture(shown.at(frame));
    return std::span<const uint8_t>(*picture);
  };
  return animation;
}

// Every frame of the movie, at its time, is the decoded frame shown then, pixel for pixel
// where the picture is opaque.
void ExpectShownAsDrawn(const SlidingSquare& square, const std::vector<std::size_t>& shown,
                        const Decoded& decoded, uint16_t rate8_8) {
  for (std::size_t frame = 0; frame < shown.size(); ++frame) {
    const std::size_t at = ShownFrame(decoded, frame, rate8_8);
    ASSERT_LT(at, decoded.frames.size()) << "frame " << frame;
    EXPECT_EQ(Psnr(square.Picture(shown[frame]), square.width, square.height, decoded.frames[at],
                   decoded.width),
              99)
        << "frame " << frame << " shown as decoded frame " << at;
  }
}

struct Repeats {
  const char* name;
  std::vector<std::size_t> shown;  // SlidingSquare's picture for each frame
  FrameRate rate;
  double holdSeconds;
  std::vector<int64_t> delays;  // in 1/100 s, one for each frame the file holds
};

void PrintTo(const Repeats& repeats, std::ostream* out) { *out << repeats.name; }

class GifRepeatsTest : public GifTest, public ::testing::WithParamInterface<Repeats> {};

TEST_P(GifRepeatsTest, RepeatedFramesAreOneFrameShownForTheirWholeLength) {
  const Repeats& c = GetParam();
  const SlidingSquare square{.rate = c.rate};
  Animation animation = Showing(square, c.shown);
  animation.holdSeconds = c.holdSeconds;
  WriteGif(animation, PathOf("a.gif"), nullptr);
  EXPECT_EQ(ProbeTiming(PathOf("a.gif")).durations, c.delays);
  const Decoded decoded = DecodeGif(PathOf("a.gif"));
  ASSERT_EQ(decoded.frames.size(), c.delays.size());
  ExpectShownAsDrawn(square, c.shown, decoded,
                     static_cast<uint16_t>(c.rate.numerator * 256 / c.rate.denominator));
}

INSTANTIATE_TEST_SUITE_P(
    Gif, GifRepeatsTest,
    ::testing::Values(
        Repeats{"RunsInTheMiddle", {0, 0, 0, 1, 1, 2}, {25, 1}, 0, {12, 8, 4}},
        Repeats{"StillMovieIsOneFrameWithTheHold", {3, 3, 3, 3, 3}, {25, 1}, 1, {20 + 100}},
        Repeats{"RepeatsAtTheEndJoinTheHold", {0, 1, 1, 1}, {25, 1}, 0.5, {4, 12 + 50}},
        Repeats{"FrameShownAgainAfterAnotherIsKept", {0, 1, 0}, {25, 1}, 0, {4, 4, 4}},
        // At 1/256 frames per second a frame lasts 256 s: a delay holds two of them at most.
        Repeats{"RunLongerThanADelayHoldsIsSplit", {0, 0, 0}, {1, 256}, 0, {51200, 25600}}),
    [](const auto& info) { return std::string(info.param.name); });

// A size cap's higher levels keep some of every few frames and the last, each kept frame
// shown for the frames it stands for: the file lasts as long, and shows at each time the kept
// frame.
TEST_F(GifTest, LevelsOfFewerFramesKeepTheLengthAndTheLastFrame) {
  struct Case {
    int framesKept, framesOf;
    std::vector<std::size_t> shown;  // the picture each of the 8 frames shows
    std::vector<int64_t> delays;     // in 1/100 s, at 25 frames per second
  };
  const Case cases[] = {
      {5, 6, {0, 0, 2, 3, 4, 5, 6, 7}, {8, 4, 4, 4, 4, 4, 4}},
      {3, 4, {0, 0, 2, 3, 4, 4, 6, 7}, {8, 4, 4, 8, 4, 4}},
      {2, 3, {0, 0, 2, 3, 3, 5, 6, 7}, {8, 4, 8, 4, 4, 4}},
      {1, 2, {0, 0, 2, 2, 4, 4, 6, 7}, {8, 8, 8, 4, 4}},
      {1, 3, {0, 0, 0, 3, 3, 3, 6, 7}, {12, 12, 4, 4}},
      {1, 4, {0, 0, 0, 0, 4, 4, 4, 7}, {16, 12, 4}},
  };
  const SlidingSquare square{.frames = 8};
  for (const Case& c : cases) {
    const std::string share = std::to_string(c.framesKept) + " in " + std::to_string(c.framesOf);
    const auto level = std::find_if(kGifLevels.begin(), kGifLevels.end(), [&](GifLevel at) {
      return at.framesKept == c.framesKept && at.framesOf == c.framesOf;
    });
    ASSERT_NE(level, kGifLevels.end()) << share;
    Animation animation = square.AsAnimation();
    animation.qualityLevel = static_cast<int>(level - kGifLevels.begin());
    WriteGif(animation, PathOf("a.gif"), nullptr);
    EXPECT_EQ(ProbeTiming(PathOf("a.gif")).durations, c.delays) << share;
    // Few colours and lossy codes (up to 200 apart) map the square's edges only roughly; a dropped
    // frame's own picture is further from what shows than the kept one's.
    const Decoded decoded = DecodeGif(PathOf("a.gif"));
    for (std::size_t frame = 0; frame < c.shown.size(); ++frame) {
      const std::size_t at = ShownFrame(decoded, frame, 25 * 256);
      ASSERT_LT(at, decoded.frames.size()) << share << ", frame " << frame;
      const auto psnr = [&](std::size_t picture) {
        return Psnr(square.Picture(picture), square.width, square.height, decoded.frames[at],
                    decoded.width);
      };
      EXPECT_GE(psnr(c.shown[frame]), 20) << share << ", frame " << frame;
      if (c.shown[frame] != frame) {
        EXPECT_LT(psnr(frame), psnr(c.shown[frame])) << share << ", frame " << frame;
      }
    }
  }
}

// A movie of fewer colours than the palette holds keeps every one: no dither, no error.
TEST_F(GifTest, ColoursThatFitThePaletteDecodeExactly) {
  const SlidingSquare square{.frames = 4};
  const std::vector<std::size_t> shown{0, 1, 2, 3};
  WriteGif(square.AsAnimation(), PathOf("a.gif"), nullptr);
  ExpectShownAsDrawn(square, shown, DecodeGif(PathOf("a.gif")), 25 * 256);
}

// With a transparent background, pixels at least half covered keep their colour exactly and
// the others are clear.
TEST_F(GifTest, TransparentMovieKeepsItsColoursAndClearsTheRest) {
  const SlidingSquare square{.frames = 4, .transparent = true};
  WriteGif(square.AsAnimation(), PathOf("a.gif"), nullptr);
  const Decoded decoded = DecodeGif(PathOf("a.gif"));
  ASSERT_EQ(decoded.frames.size(), square.frames);
  for (std::size_t frame = 0; frame < square.frames; ++frame) {
    const std::vector<uint8_t> premultiplied = square.Picture(frame);
    std::vector<uint8_t> straight(premultiplied.size());
    render::ToStraightAlpha(premultiplied, straight);
    const std::vector<uint8_t>& got = decoded.frames[frame];
    int wrong = 0, clear = 0;
    for (std::size_t i = 0; i < straight.size(); i += 4) {
      if (straight[i + 3] < 128) {
        wrong += got[i + 3] != 0;
        ++clear;
      } else {
        wrong += got[i + 3] != 255 || got[i] != straight[i] || got[i + 1] != straight[i + 1] ||
                 got[i + 2] != straight[i + 2];
      }
    }
    EXPECT_GT(clear, 0);
    EXPECT_EQ(wrong, 0) << "frame " << frame;
  }
}

// A movie of more colours than a palette holds (here 3 x 2 x 96) gets the palette that
// serves it best.
TEST_F(GifTest, ManyColoursAreMappedClose) {
  const int width = 96, height = 64;
  Animation animation;
  animation.width = width;
  animation.height = height;
  animation.frameCount = 3;
  auto pixels = std::make_shared<std::vector<uint8_t>>();
  const auto gradient = [=](std::size_t frame) {
    std::vector<uint8_t> picture(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t* p = &picture[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
        p[1] = static_cast<uint8_t>(y % 2 * 128);
        p[2] = static_cast<uint8_t>(frame * 60);
        p[3] = 255;
      }
    }
    return picture;
  };
  animation.picture = [pixels, gradient](std::size_t frame) {
    *pixels = gradient(frame);
    return std::span<const uint8_t>(*pixels);
  };
  WriteGif(animation, PathOf("a.gif"), nullptr);
  const Decoded decoded = DecodeGif(PathOf("a.gif"));
  ASSERT_EQ(decoded.frames.size(), 3u);
  for (std::size_t frame = 0; frame < 3; ++frame) {
    EXPECT_GE(Psnr(gradient(frame), width, height, decoded.frames[frame], width), 33)
        << "frame " << frame;
  }
}

// A frame of straight RGBA pixels.
FrameHandle RgbaFrame(const std::vector<uint32_t>& pixels) {
  FrameHandle frame(av_frame_alloc());
  frame->format = AV_PIX_FMT_RGBA;
  frame->width = static_cast<int>(pixels.size());
  frame->height = 1;
  EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    for (int byte = 0; byte < 4; ++byte) {
      frame->data[0][i * 4 + byte] = static_cast<uint8_t>(pixels[i] >> (24 - 8 * byte));
    }
  }
  return frame;
}

TEST(MovieColoursTest, CountsTheColoursShownUpToTheLimit) {
  // 0xRRGGBBAA: red twice, a half-covered green, a barely covered blue, black.
  const FrameHandle frame =
      RgbaFrame({0xFF0000FF, 0x00FF0080, 0xFF0000FF, 0x0000FF7F, 0x000000FF, 0xFF0000FF});
  MovieColours three(3);
  three.Add(*frame);
  EXPECT_TRUE(three.Fit());
  EXPECT_EQ(three.Colours(), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x000000}));
  MovieColours two(2);
  two.Add(*frame);
  EXPECT_FALSE(two.Fit());
}

}  // namespace
}  // namespace vq::exports
