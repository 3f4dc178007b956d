#include "fonts/glyph_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vq::fonts {

using model::GlyphOutline;
using model::OutlinePoint;
namespace {

using Element = GlyphOutline::Element;

struct P {
  double x, y;
};

P Cubic(P a, P b, P c, P d, double t) {
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

P Quad(P a, P b, P c, double t) {
  const double u = 1 - t;
  return {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}

// The largest distance from the cubic to the quadratic chain that replaced it, in 1/64 pixel.
double Deviation(P from, P c1, P c2, P to, const GlyphOutline& outline) {
  std::vector<P> chain;
  P pen = from;
  for (std::size_t i = 0; i + 1 < outline.points.size(); i += 2) {
    const P control{double(outline.points[i].x), double(outline.points[i].y)};
    const P end{double(outline.points[i + 1].x), double(outline.points[i + 1].y)};
    for (int k = 0; k <= 200; ++k) chain.push_back(Quad(pen, control, end, k / 200.0));
    pen = end;
  }
  double worst = 0;
  for (int k = 0; k <= 400; ++k) {
    const P p = Cubic(from, c1, c2, to, k / 400.0);
    double nearest = std::numeric_limits<double>::max();
    for (const P& q : chain) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
    worst = std::max(worst, nearest);
  }
  return worst;
}

TEST(GlyphOutlineTest, ACubicBecomesQuadraticsWithinATwentiethOfAPixel) {
  // A quarter circle of 64 pixels radius, the bowl of a large letter.
  const OutlinePoint from{0, 0}, c1{2262, 0}, c2{4096, 1834}, to{4096, 4096};
  GlyphOutline outline;
  AppendCubic(outline, from, c1, c2, to);
  ASSERT_GT(outline.elements.size(), 1u);
  for (Element e : outline.elements) EXPECT_EQ(e, Element::QuadTo);
  EXPECT_EQ(outline.points.back(), to);
  // 1/20 pixel is 3.2 units; rounding the points to whole units adds at most one.
  EXPECT_LE(Deviation({0, 0}, {2262, 0}, {4096, 1834}, {4096, 4096}, outline), 3.2 + 1.0);
}

TEST(GlyphOutlineTest, ACubicThatIsAlreadyQuadraticStaysOneCurve) {
  // The cubic form of the quadratic (0,0) (300,600) (600,0).
  GlyphOutline outline;
  AppendCubic(outline, {0, 0}, {200, 400}, {400, 400}, {600, 0});
  ASSERT_EQ(outline.elements.size(), 1u);
  EXPECT_EQ(outline.points[0], (OutlinePoint{300, 600}));
  EXPECT_EQ(outline.points[1], (OutlinePoint{600, 0}));
}

TEST(GlyphOutlineTest, ContoursAreClosedAndSitBelowTheTopOfTheCell) {
  const GlyphOutline outline = LoadGlyphOutline({"DejaVu Sans"}, U'O', 64);
  ASSERT_FALSE(outline.elements.empty());
  EXPECT_FALSE(outline.clockwise);  // TrueType contours, read with y downward
  std::size_t at = 0;
  OutlinePoint start, pen;
  int contours = 0;
  for (std::size_t i = 0; i <= outline.elements.size(); ++i) {
    if (i == outline.elements.size() || outline.elements[i] == Element::MoveTo) {
      if (contours > 0) {
        EXPECT_EQ(pen, start) << "contour " << contours << " is open";
      }
      if (i == outline.elements.size()) break;
      start = pen = outline.points[at++];
      ++contours;
      continue;
    }
    at += outline.elements[i] == Element::QuadTo ? 1 : 0;
    pen = outline.points[at++];
    EXPECT_GT(pen.y, 0);  // below the top of the cell
    EXPECT_LT(pen.y, 64 * 64);
  }
  EXPECT_EQ(contours, 2);  // the ring and its hole
}

}  // namespace
}  // namespace vq::fonts
