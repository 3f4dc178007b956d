// Characters at the ends of what a movie can hold: far off the stage, or thousands of times
// larger than it. The rasteriser cannot take their coordinates as they are.
#include "render/frame_renderer.h"

#include "tests/support/pixels.h"
#include "tests/support/square_movie.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq::render {
namespace {

using namespace test;

constexpr int32_t kMaxTwips = (1 << 30) - 1;  // the largest coordinate a matrix holds

// One square placed as `placement` in a 40 x 30 movie, drawn.
Image Draw(const model::Placement& placement) {
  model::Movie movie = SquareMovie({kRed});
  movie.frames = {{{{1, placement}}}};
  return FrameRenderer(movie).RenderFrame(0, {});
}

int CountOf(const Image& picture, const Pixel& pixel) {
  int count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) count += At(picture, x, y) == pixel;
  }
  return count;
}

model::Placement Translated(int32_t xTwips, int32_t yTwips, double scale = 1.0) {
  model::Placement placement = Place(0, 0, scale);
  placement.matrix.translateX = model::Twips{xTwips};
  placement.matrix.translateY = model::Twips{yTwips};
  return placement;
}

TEST(RenderExtremesTest, CharactersWhollyOffTheStageDrawNothing) {
  const model::Placement cases[] = {
      Translated(kMaxTwips, 0),           Translated(-kMaxTwips, 0), Translated(0, kMaxTwips),
      Translated(-kMaxTwips, -kMaxTwips), Translated(41 * 20, 0),    Translated(-10 * 20 - 1, 0),
      Translated(kMaxTwips, 0, 16000),  // huge and far away
  };
  for (const model::Placement& placement : cases) {
    EXPECT_EQ(CountOf(Draw(placement), kWhitePixel), 40 * 30)
        << placement.matrix.translateX.value << " " << placement.matrix.scaleX;
  }
}

TEST(RenderExtremesTest, AHugeCharacterOverTheWholeStageFillsIt) {
  // 16,000 times: a square of 160,000 pixels with the stage in it.
  EXPECT_EQ(CountOf(Draw(Translated(-50000 * 20, -50000 * 20, 16000)), kRedPixel), 40 * 30);
  // The largest scale a matrix holds, 16,384 times less a little: 163,840 pixels.
  model::Placement largest = Translated(-81920 * 20, -81920 * 20);
  largest.matrix.scaleX = largest.matrix.scaleY = kMaxTwips;
  EXPECT_EQ(CountOf(Draw(largest), kRedPixel), 40 * 30);
}

TEST(RenderExtremesTest, AHugeCharacterIsDrawnUpToItsEdgeOnTheStage) {
  // A square 100,000 pixels wide whose right edge stands at x = 20, bottom edge at y = 10.
  const Image picture = Draw(Translated((20 - 100000) * 20, (10 - 100000) * 20, 10000));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      EXPECT_EQ(At(picture, x, y), x < 20 && y < 10 ? kRedPixel : kWhitePixel) << x << "," << y;
    }
  }
}

TEST(RenderExtremesTest, AHugeTurnedCharacterIsCutAlongItsSlantedEdge) {
  // Turned by 45 degrees and 10,000 times as large: one side of the square runs across the
  // stage from its top left to (30, 30); the rest lies far down and to the left.
  const double k = 10000 / std::sqrt(2.0);
  model::Placement placement = Translated(0, 0);
  placement.matrix.scaleX = placement.matrix.scaleY = static_cast<model::Fixed16>(k * 65536);
  placement.matrix.rotateSkew0 = static_cast<model::Fixed16>(k * 65536);
  placement.matrix.rotateSkew1 = static_cast<model::Fixed16>(-k * 65536);
  const Image picture = Draw(placement);
  // x' = k (x - y), y' = k (x + y): the side y = 0 is the line y' = x', filled below it.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (x + 1 < y) {
        EXPECT_EQ(At(picture, x, y), kRedPixel) << x << "," << y;
      } else if (x > y + 1) {
        EXPECT_EQ(At(picture, x, y), kWhitePixel) << x << "," << y;
      }
    }
  }
  // Pixels on the diagonal are half covered.
  EXPECT_NEAR(At(picture, 12, 12)[1], 128, 3);
}

}  // namespace
}  // namespace vq::render
