#include "render/blur.h"
#include "render/frame_renderer.h"

#include "tests/support/pixels.h"
#include "tests/support/square_movie.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq::render {
namespace {

using namespace test;

constexpr long kPixel = 64;  // outline units in a pixel at scale 1
constexpr model::Rgba kBlack{0, 0, 0, 255};

// A 10 x 10 red square in `style` (on a white 40 x 30 stage) placed by `placement`.
Image Styled(const model::GlyphStyle& style, const model::Placement& placement,
             bool transparent = false, model::Rgba fill = kRed) {
  model::Movie movie = SquareMovie({fill});
  movie.shapes[0].style = style;
  movie.frames = {{{{1, placement}}}};
  return FrameRenderer(movie).RenderFrame(0, {1, transparent});
}

model::GlyphStyle Outlined(long width, model::Rgba color = kBlue) {
  model::GlyphStyle style;
  style.outline = model::Stroke{color, width};
  return style;
}

model::GlyphStyle Shadowed(long dx, long dy, long blur, model::Rgba color = kBlack) {
  model::GlyphStyle style;
  style.shadow = model::Shadow{color, dx, dy, blur};
  return style;
}

// The pixels of row y that are not the white background.
int InkAcross(const Image& picture, int y) {
  int ink = 0;
  for (int x = 0; x < picture.width; ++x) ink += At(picture, x, y) != kWhitePixel;
  return ink;
}

TEST(StyledShapeTest, AnOutlineWidensTheGlyphOutwardAndLeavesItsFillAlone) {
  struct Case {
    const char* name;
    double scale;  // of the placement: the outline's width scales with it
    int inkAcross;
  };
  for (const Case& c : {Case{"at its size", 1, 14}, Case{"doubled", 2, 28}}) {
    SCOPED_TRACE(c.name);
    const Image picture = Styled(Outlined(2 * kPixel), Place(10, 5, c.scale));
    const int side = static_cast<int>(10 * c.scale), ring = static_cast<int>(2 * c.scale);
    const int middle = 5 + side / 2;
    EXPECT_EQ(InkAcross(picture, middle), c.inkAcross);
    EXPECT_EQ(At(picture, 10 - ring, middle), kBluePixel);  // the outline's outer pixel
    EXPECT_EQ(At(picture, 10 + side + ring - 1, middle), kBluePixel);
    EXPECT_EQ(At(picture, 10 - ring - 1, middle), kWhitePixel);  // beyond it
    for (int x = 10; x < 10 + side; ++x) EXPECT_EQ(At(picture, x, middle), kRedPixel) << x;
  }
}

TEST(StyledShapeTest, TheOutlineRoundsTheCorners) {
  const Image picture = Styled(Outlined(2 * kPixel), Place(10, 10));
  // Beside an edge the outline is solid; off a corner a mitre would fill the whole pixel
  // (8, 8) too, where a round join, 2 pixels around the corner (10, 10), covers under half.
  EXPECT_EQ(At(picture, 8, 15), kBluePixel);
  const Pixel corner = At(picture, 8, 8);
  EXPECT_GT(corner[0], 128) << "red channel of white left over";
  EXPECT_LT(corner[0], 255);
  EXPECT_EQ(At(picture, 9, 9), kBluePixel);
}

TEST(StyledShapeTest, AShadowLiesAtItsOffsetUnderTheFill) {
  struct Case {
    const char* name;
    double scale;
  };
  for (const Case& c : {Case{"at its size", 1}, Case{"doubled", 2}}) {
    SCOPED_TRACE(c.name);
    const Image picture = Styled(Shadowed(3 * kPixel, 2 * kPixel, 0), Place(5, 5, c.scale));
    const auto at = [&](double x, double y) {
      return At(picture, static_cast<int>(5 + x * c.scale), static_cast<int>(5 + y * c.scale));
    };
    EXPECT_EQ(at(5, 5), kRedPixel);               // the fill over its shadow
    EXPECT_EQ(at(11, 5), (Pixel{0, 0, 0, 255}));  // the shadow beside it
    EXPECT_EQ(at(5, 10.5), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(2.5, 10.5), kWhitePixel);  // the offset leaves the lower left bare
    EXPECT_EQ(at(13.5, 5), kWhitePixel);    // the shadow ends 3 pixels right of the fill
  }
}

TEST(StyledShapeTest, EachPlacementOfAShapeHasItsShadowWhereItStands) {
  // One shape shown twice, whole pixels apart and then a fraction of a pixel off: every shadow
  // follows its own character (the shadow made for one is not painted for the other).
  model::Movie movie = SquareMovie({kRed});
  movie.shapes[0].style = Shadowed(3 * kPixel, 0, 0);
  movie.characters.push_back({0});
  movie.frames = {{{{1, Place(2, 2)}, {2, Place(20, 14)}}}, {{{2, Place(20.5, 14)}}}};
  FrameRenderer renderer(movie);
  const Image first = renderer.RenderFrame(0, {});
  EXPECT_EQ(At(first, 13, 5), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(At(first, 31, 17), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(At(first, 33, 17), kWhitePixel);
  const Image second = renderer.RenderFrame(1, {});
  EXPECT_EQ(At(second, 32, 17), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(At(second, 33, 17), (Pixel{128, 128, 128, 255}));  // half a pixel of shadow
  EXPECT_EQ(At(second, 20, 17)[1], 128);  // the fill's edge half a pixel in, over white
}

TEST(StyledShapeTest, AShadowCoversTheOutlineToo) {
  model::GlyphStyle style = Outlined(2 * kPixel);
  style.shadow = Shadowed(4 * kPixel, 0, 0).shadow;
  const Image picture = Styled(style, Place(10, 10));
  // The outline reaches 2 pixels beyond the fill's right edge at 20; its shadow 4 further.
  EXPECT_EQ(At(picture, 21, 15), kBluePixel);
  EXPECT_EQ(At(picture, 25, 15), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(At(picture, 26, 15), kWhitePixel);
}

// The shadow alone (the fill transparent) on a transparent picture: its coverage.
Image ShadowAlone(long blur) {
  return Styled(Shadowed(2 * kPixel, 2 * kPixel, blur), Place(10, 6), true, {255, 0, 0, 0});
}

TEST(StyledShapeTest, ABlurSoftensTheShadowsEdgeAndKeepsItsCoverage) {
  const auto rampAcross = [](const Image& picture, int y) {
    int ramp = 0;
    for (int x = 0; x < picture.width; ++x) {
      const int alpha = At(picture, x, y)[3];
      ramp += alpha > 10 && alpha < 245;
    }
    return ramp;
  };
  const auto totalCoverage = [](const Image& picture) {
    double total = 0;
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) total += picture.pixels[i];
    return total / 255;
  };
  const Image sharp = ShadowAlone(0), soft = ShadowAlone(4 * kPixel),
              softer = ShadowAlone(8 * kPixel);
  EXPECT_EQ(rampAcross(sharp, 13), 0);
  EXPECT_GE(rampAcross(soft, 13), 2 * 3);  // each edge ramps over some 2 sigma = 4 pixels
  EXPECT_GT(rampAcross(softer, 13), rampAcross(soft, 13));
  for (const Image* picture : {&sharp, &soft, &softer}) {
    EXPECT_NEAR(totalCoverage(*picture), 100, 2);  // the square's 100 pixels, spread out
  }
  // The middle of the shadow still mostly covered, its corner's neighbourhood touched.
  EXPECT_GT(At(soft, 17, 13)[3], 200);
  EXPECT_GT(At(soft, 10, 7)[3], 0);
  EXPECT_EQ(At(sharp, 10, 7)[3], 0);
}

TEST(StyledShapeTest, AGradientRunsFromTopToBottomOfItsBand) {
  // The band from 2 to 8 pixels down the square; above and below it the end colours hold.
  model::GlyphStyle style;
  style.gradient = model::Gradient{kRed, kBlue, 2 * kPixel, 8 * kPixel};
  struct Case {
    const char* name;
    double scale;
  };
  for (const Case& c : {Case{"at its size", 1}, Case{"doubled", 2}}) {
    SCOPED_TRACE(c.name);
    const Image picture = Styled(style, Place(10, 4, c.scale));
    const auto row = [&](double y) { return At(picture, 12, static_cast<int>(4 + y * c.scale)); };
    EXPECT_EQ(row(0), kRedPixel);
    EXPECT_EQ(row(1.5), kRedPixel);
    EXPECT_EQ(row(8.5), kBluePixel);
    EXPECT_EQ(row(9.5), kBluePixel);
    // Between, mixed as far along the band as the pixel's centre stands.
    const int y = static_cast<int>(4 + 5 * c.scale);
    const Pixel middle = At(picture, 12, y);
    const double t = ((y + 0.5 - 4) / c.scale - 2) / 6;
    EXPECT_NEAR(middle[0], 255 * (1 - t), 3);
    EXPECT_NEAR(middle[2], 255 * t, 3);
    EXPECT_EQ(middle[1], 0);
  }
}

TEST(StyledShapeTest, TheColourTransformFadesEveryPart) {
  model::GlyphStyle style = Outlined(2 * kPixel);
  style.shadow = Shadowed(0, 6 * kPixel, 0).shadow;
  style.gradient = model::Gradient{kRed, kRed, 0, 10 * kPixel};
  // Half faded, over white: the colours keep 128 of the white under them.
  const Image picture = Styled(style, Place(10, 5, 1, Alpha(128)));
  struct Case {
    const char* part;
    int x, y;
    Pixel expected;
  };
  const Case cases[] = {
      {"outline", 9, 8, {128, 128, 255, 255}},
      {"shadow", 15, 19, {128, 128, 128, 255}},
      {"gradient fill", 15, 8, {255, 128, 128, 255}},
  };
  for (const Case& c : cases) {
    const Pixel p = At(picture, c.x, c.y);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], c.expected[i], 1) << c.part << " channel " << i;
  }
}

TEST(GaussianBlurTest, AnEdgeSpreadsAsTheGaussiansIntegral) {
  // A covered half plane: blurred, the coverage d pixels from its edge is 255 Phi(d / sigma).
  for (double sigma : {1.0, 2.5, 4.0}) {
    SCOPED_TRACE(sigma);
    Mask mask{0, 0, 60, 60, std::vector<uint8_t>(60 * 60, 0)};
    for (int y = 0; y < 60; ++y) {
      for (int x = 30; x < 60; ++x) mask.values[y * 60 + x] = 255;
    }
    std::vector<double> scratch;
    GaussianBlur(mask, sigma, scratch);
    for (double d : {-2.0, -1.0, 0.0, 1.0, 2.0}) {
      const double x = 30 + d * sigma;  // a pixel's centre at x + 0.5
      const int column = static_cast<int>(std::floor(x));
      const double centre = column + 0.5 - 30;
      const double expected = 255 * 0.5 * std::erfc(-centre / (sigma * std::sqrt(2.0)));
      EXPECT_NEAR(mask.values[30 * 60 + column], expected, 4) << "d " << d;
    }
    EXPECT_LE(BlurReach(sigma), 3 * (sigma + 1));
    EXPECT_GE(BlurReach(sigma), 2.5 * sigma);
  }
}

TEST(GaussianBlurTest, APointSpreadsWithTheGaussiansVarianceEvenBelowAPixel) {
  for (double sigma : {0.3, 0.6, 1.0}) {  // wider, 8 bits round its tails away
    SCOPED_TRACE(sigma);
    constexpr int kSide = 21, kMiddle = 10;
    Mask mask{0, 0, kSide, kSide, std::vector<uint8_t>(kSide * kSide, 0)};
    mask.values[kMiddle * kSide + kMiddle] = 255;
    std::vector<double> scratch;
    GaussianBlur(mask, sigma, scratch);
    double total = 0, spread = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const double v = mask.values[y * kSide + x];
        total += v;
        spread += v * (x - kMiddle) * (x - kMiddle);
      }
    }
    EXPECT_NEAR(total, 255, 8);
    EXPECT_NEAR(spread / total, sigma * sigma, 0.1);
  }
}

}  // namespace
}  // namespace vq::render
