#include "render/clip.h"

#include "render/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace vq::render {
namespace {

constexpr int kSide = 60;

Image Fill(const Path& path, FillRule rule) {
  Image picture(kSide, kSide);
  Rasterizer().Fill(path, rule, {0, 0, 0, 255}, picture);
  return picture;
}

int LargestDifference(const Image& a, const Image& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
  }
  return largest;
}

// Every point of the clipped path in the box, control points within the margin.
void ExpectHeld(const Path& clipped, const Box& box, double margin) {
  const Box controls{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
  std::size_t at = 0;
  for (Path::Element element : clipped.elements) {
    if (element == Path::Element::QuadTo) {
      EXPECT_TRUE(controls.Contains(clipped.points[at])) << at;
      ++at;
    }
    EXPECT_TRUE(box.Contains(clipped.points[at])) << at;
    ++at;
  }
}

// The rasteriser flattens a curve and the parts it is cut into a little differently, by a
// few hundredths of a pixel; a wrongly wound part would show as whole pixels of difference.
constexpr int kFlatteningTolerance = 24;

// Glyphs with curves, holes and overlapping contours, turned and scaled so that they leave
// the box on every side.
TEST(ClipTest, AClippedPathFillsTheBoxAsTheWholePathDoes) {
  const Box box{0, 0, kSide, kSide};
  for (char32_t character : {U'g', U'@', U'8', U'W'}) {
    const model::GlyphOutline glyph = fonts::LoadGlyphOutline({"DejaVu Sans"}, character, 64);
    for (double turn : {0.0, 0.4, 2.5}) {
      for (double size : {1.5, 4.0}) {
        const double c = std::cos(turn) * size / 64, s = std::sin(turn) * size / 64;
        const model::Affine transform{c, -s, s, c, -10, -15};
        const Path path = TransformContours(glyph, transform);
        const Path clipped = ClipToBox(path, box, 10);
        ExpectHeld(clipped, box, 10);
        for (FillRule rule : {FillRule::EvenOdd, FillRule::NonZero}) {
          EXPECT_LE(LargestDifference(Fill(path, rule), Fill(clipped, rule)), kFlatteningTolerance)
              << static_cast<uint32_t>(character) << " turned " << turn << " at " << size;
        }
      }
    }
  }
}

TEST(ClipTest, ACurveInsideWithItsControlPointFarOutIsDrawnAsLines) {
  // The curve's tip, (28, 30), lies in the box; its control point (50, 30) does not.
  Path path;
  path.MoveTo({5, 5});
  path.QuadTo({50, 30}, {5, 55});
  path.LineTo({5, 5});
  const Box box{0, 0, 40, kSide};
  const Path clipped = ClipToBox(path, box, 0);
  ExpectHeld(clipped, box, 0);
  EXPECT_GT(clipped.elements.size(), 10u);
  EXPECT_LE(LargestDifference(Fill(path, FillRule::EvenOdd), Fill(clipped, FillRule::EvenOdd)), 24);
}

TEST(ClipTest, APathWhollyOutsideEnclosesNothing) {
  Path path;
  path.MoveTo({-100, -100});
  path.QuadTo({200, -300}, {500, -100});
  path.LineTo({500, 1000});
  path.LineTo({-100, -100});
  const Box box{0, 0, kSide, kSide};
  // Around the box: it fills all of it; beside it: nothing.
  Path around;
  around.MoveTo({-1000, -1000});
  around.LineTo({1000, -1000});
  around.LineTo({1000, 1000});
  around.LineTo({-1000, 1000});
  around.LineTo({-1000, -1000});
  const Image full = Fill(ClipToBox(around, box, 0), FillRule::EvenOdd);
  for (std::size_t i = 0; i < full.pixels.size(); i += 4) ASSERT_EQ(full.pixels[i + 3], 255) << i;
  Path beside;
  beside.MoveTo({100, 0});
  beside.LineTo({200, 50});
  beside.LineTo({100, 60});
  beside.LineTo({100, 0});
  const Image empty = Fill(ClipToBox(beside, box, 0), FillRule::EvenOdd);
  for (uint8_t value : empty.pixels) ASSERT_EQ(value, 0);
}

}  // namespace
}  // namespace vq::render
