/*
 * Checks what FrameRenderer draws for one frame of a small hand-made movie: where placed squares
 * land under their matrices and the picture scale, coverage blending at edges, the background or a
 * transparent picture, premultiplied translucency, depth order, placements carried across frames,
 * even-odd contours with their bars, invisible or shapeless characters, and which scales or frame
 * numbers are refused. Each test builds a movie from SquareMovie, sets its frames, and reads
 * pixels back with At.
 */
#include "render/frame_renderer.h"

#include "tests/support/expect_throw.h"
#include "tests/support/pixels.h"
#include "tests/support/square_movie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vq::render {
namespace {

using namespace test;

// The movie with `placements` all made in its one frame.
model::Movie OneFrame(model::Movie movie, std::vector<model::PlacementChange> placements) {
  // Replaces any frames with a single frame whose changes are exactly `placements`, so frame 0 is
  // the only frame.
  movie.frames = {{std::move(placements)}};
  return movie;
}

TEST(FrameRendererTest, ASquareStandsWhereItsMatrixAndTheScalePutIt) {
  model::Placement turned = Place(20, 3);  // a quarter turn: x' = 20 - y, y' = 3 + x
  turned.matrix.scaleX = turned.matrix.scaleY = 0;
  // In the 16.16 form that Place uses for scale, 1 << 16 is 1.0. With both scales at zero, the
  // square's x and y are swapped and one of them negated.
  turned.matrix.rotateSkew0 = 1 << 16;
  turned.matrix.rotateSkew1 = -(1 << 16);
  struct Case {
    const char* name;
    model::Placement placement;
    double scale;
    std::vector<std::pair<int, int>> inside, outside;
  };
  const Case cases[] = {
      {"moved", Place(5, 5), 1, {{5, 5}, {14, 14}}, {{4, 5}, {15, 14}, {5, 15}, {5, 4}}},
      {"doubled", Place(0, 0, 2), 1, {{0, 0}, {19, 19}}, {{20, 5}, {5, 20}}},
      {"partly off the stage", Place(-5, -5), 1, {{0, 0}, {4, 4}}, {{5, 5}}},
      {"turned", turned, 1, {{10, 3}, {19, 12}}, {{9, 5}, {20, 5}, {15, 2}, {15, 13}}},
      {"picture at twice the size", Place(5, 5), 2, {{10, 10}, {29, 29}}, {{9, 10}, {30, 29}}},
      {"picture at half the size", Place(10, 10), 0.5, {{5, 5}, {9, 9}}, {{4, 5}, {10, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const model::Movie movie = OneFrame(SquareMovie({kRed}), {{1, c.placement}});
    const Image picture = FrameRenderer(movie).RenderFrame(0, {c.scale, false});
    // The picture is the 40 by 30 stage times the scale, rounded to the nearest pixel.
    EXPECT_EQ(picture.width, std::lround(40 * c.scale));
    EXPECT_EQ(picture.height, std::lround(30 * c.scale));
    for (auto [x, y] : c.inside) EXPECT_EQ(At(picture, x, y), kRedPixel) << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_EQ(At(picture, x, y), kWhitePixel) << x << "," << y;
  }
}

TEST(FrameRendererTest, EdgesBetweenPixelsAreBlendedByCoverage) {
  // A square half a pixel off the grid: half of the pixels at 5 and at 15 across it are covered,
  // on every side, the far one included.
  struct Case {
    const char* name;
    model::Placement placement;
    std::pair<int, int> halves[2], whole;
  };
  const Case cases[] = {
      {"across", Place(5.5, 5), {{5, 8}, {15, 8}}, {6, 8}},
      {"down", Place(5, 5.5), {{8, 5}, {8, 15}}, {8, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const model::Movie movie = OneFrame(SquareMovie({kRed}), {{1, c.placement}});
    const Image picture = FrameRenderer(movie).RenderFrame(0, {});
    for (auto [x, y] : c.halves) {
      const Pixel p = At(picture, x, y);
      EXPECT_EQ(p[0], 255);
      // Half coverage of red over white leaves about 255 / 2 in green and blue, so 2 of tolerance
      // allows either rounding.
      EXPECT_NEAR(p[1], 128, 2) << x << "," << y;
      EXPECT_EQ(p[1], p[2]);
      EXPECT_EQ(p[3], 255);
    }
    EXPECT_EQ(At(picture, c.whole.first, c.whole.second), kRedPixel);
  }
}

TEST(FrameRendererTest, TheBackgroundIsTheMoviesWhiteByDefaultOrLeftOut) {
  model::Movie movie = OneFrame(SquareMovie({kRed}), {{1, Place(5, 5)}});
  EXPECT_EQ(At(FrameRenderer(movie).RenderFrame(0, {}), 30, 20), kWhitePixel);
  movie.background = model::Rgb{0x33, 0x66, 0x99};
  FrameRenderer renderer(movie);
  EXPECT_EQ(At(renderer.RenderFrame(0, {}), 30, 20), (Pixel{0x33, 0x66, 0x99, 255}));
  // The options are the scale and whether the background is left out; leaving it out leaves
  // uncovered pixels all zero.
  const Image transparent = renderer.RenderFrame(0, {1, true});
  EXPECT_EQ(At(transparent, 30, 20), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(At(transparent, 8, 8), kRedPixel);
}

TEST(FrameRendererTest, ATranslucentCharacterIsBlendedAndKeptPremultiplied) {
  model::Placement half = Place(5, 5);
  half.colorTransform.mult = std::array<model::Fixed8, 4>{256, 256, 256, 128};
  const model::Movie movie = OneFrame(SquareMovie({kRed}), {{1, half}});
  FrameRenderer renderer(movie);
  // 255 * 128 / 256 gives alpha 127: over white, green and blue keep 128 of 255.
  EXPECT_EQ(At(renderer.RenderFrame(0, {}), 8, 8), (Pixel{255, 128, 128, 255}));
  const Image transparent = renderer.RenderFrame(0, {1, true});
  EXPECT_EQ(At(transparent, 8, 8), (Pixel{127, 0, 0, 127}));
  // Undoing the premultiplication gives 127 * 255 / 127 = 255 for red, and a pixel with zero alpha
  // stays zero.
  EXPECT_EQ(At(StraightAlpha(transparent), 8, 8), (Pixel{255, 0, 0, 127}));
  EXPECT_EQ(At(StraightAlpha(transparent), 30, 20), (Pixel{0, 0, 0, 0}));
}

TEST(FrameRendererTest, AHigherCharacterIsDrawnOverALowerOneWhateverTheOrderOfPlacing) {
  // Character 2 is placed first in the frame, then 1 on the same spot: 2 stays on top.
  const model::Movie movie =
      OneFrame(SquareMovie({kRed, kBlue}), {{2, Place(5, 5)}, {1, Place(10, 10)}});
  const Image picture = FrameRenderer(movie).RenderFrame(0, {});
  // At (12, 12) both squares overlap: character 2 spans 5 to 15 and character 1 spans 10 to 20.
  EXPECT_EQ(At(picture, 12, 12), kBluePixel);
  EXPECT_EQ(At(picture, 17, 17), kRedPixel);
  EXPECT_EQ(At(picture, 6, 6), kBluePixel);
}

TEST(FrameRendererTest, PlacementsLastUntilReplaced) {
  model::Movie movie = SquareMovie({kRed, kBlue});
  // The second frame adds character 2 without touching 1; the third moves 1 down and leaves 2
  // where it was.
  movie.frames = {{{{1, Place(0, 0)}}}, {{{2, Place(20, 0)}}}, {{{1, Place(0, 15)}}}};
  FrameRenderer renderer(movie);
  struct Case {
    std::size_t frame;
    Pixel topLeft, bottomLeft, topRight;
  };
  for (const Case& c :
       {Case{0, kRedPixel, kWhitePixel, kWhitePixel}, Case{1, kRedPixel, kWhitePixel, kBluePixel},
        Case{2, kWhitePixel, kRedPixel, kBluePixel}}) {
    const Image picture = renderer.RenderFrame(c.frame, {});
    EXPECT_EQ(At(picture, 5, 5), c.topLeft) << "frame " << c.frame;
    EXPECT_EQ(At(picture, 5, 20), c.bottomLeft) << "frame " << c.frame;
    EXPECT_EQ(At(picture, 25, 5), c.topRight) << "frame " << c.frame;
  }
}

TEST(FrameRendererTest, ContoursFillByTheEvenOddRuleAndTheUnderlineOnItsOwn) {
  model::GlyphOutline ring = SquareOutline();
  const model::GlyphOutline inner = SquareOutline(6);
  // Outline points are in 64ths of a pixel, so adding 128 sets the 6-pixel square 2 pixels in,
  // from 2 to 8, inside the outer square.
  for (const model::OutlinePoint& p : inner.points) ring.points.push_back({p.x + 128, p.y + 128});
  ring.elements.insert(ring.elements.end(), inner.elements.begin(), inner.elements.end());
  ring.bars.push_back({0, 6 * 64, 10 * 64, 14 * 64});
  model::Movie movie = SquareMovie({});
  // SquareMovie({}) has no shapes, so the ring is shape 0, and the character pushed next, numbered
  // 1, draws it. Its alpha of 128 is half opaque.
  movie.shapes.push_back({ring, {255, 0, 0, 128}, {}});
  movie.characters.push_back({0});
  movie.frames = {{{{1, Place(0, 0)}}}};
  const Image picture = FrameRenderer(movie).RenderFrame(0, {});
  // One half-opaque coat of red over white leaves 127; a second coat halves that again to 63.
  const Pixel once{255, 127, 127, 255}, twice{255, 63, 63, 255};
  EXPECT_EQ(At(picture, 1, 4), once);         // the ring
  EXPECT_EQ(At(picture, 5, 4), kWhitePixel);  // its hole, though both contours turn alike
  EXPECT_EQ(At(picture, 1, 7), twice);        // ring and underline, each drawn
  EXPECT_EQ(At(picture, 5, 7), once);         // the underline across the hole
  EXPECT_EQ(At(picture, 5, 12), once);        // the underline alone
}

TEST(FrameRendererTest, AShapelessCharacterOrAnInvisibleOneDrawsNothing) {
  model::Placement gone = Place(5, 5);
  // An alpha multiplier of 0 hides character 1, and character 2 added below has no shape. Both sit
  // on the same spot, so the pixel stays white.
  gone.colorTransform.mult = std::array<model::Fixed8, 4>{256, 256, 256, 0};
  model::Movie movie = OneFrame(SquareMovie({kRed}), {{1, gone}, {2, Place(5, 5)}});
  movie.characters.push_back({std::nullopt});  // a space
  EXPECT_EQ(At(FrameRenderer(movie).RenderFrame(0, {}), 8, 8), kWhitePixel);
}

TEST(FrameRendererTest, AScaleOrAFrameThatCannotBeDrawnIsRefused) {
  const model::Movie movie = OneFrame(SquareMovie({kRed}), {{1, Place(5, 5)}});
  FrameRenderer renderer(movie);
  for (double scale : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(renderer.RenderFrame(0, {scale, false}), std::invalid_argument) << scale;
  }
  // 500 times the 40-pixel stage width gives 20000, over the limit of 16384.
  EXPECT_THROW_MSG(renderer.RenderFrame(0, {500, false}), std::invalid_argument,
                   "a frame width of 20000 pixels is more than the 16384 a picture can have");
  // Far beyond any integer.
  EXPECT_THROW_MSG(renderer.RenderFrame(0, {1e300, false}), std::invalid_argument,
                   "a frame width of 4e+301 pixels is more than the 16384 a picture can have");
  // 0.04 of a pixel still gives a picture 1 pixel wide, so tiny scales are not refused.
  EXPECT_EQ(SizeOfPicture(movie, 0.001).width, 1);
  // The movie has one frame, so frame index 1 is past its end.
  EXPECT_THROW(renderer.RenderFrame(1, {}), std::out_of_range);
}

}  // namespace
}  // namespace vq::render
