// A line's box: a rectangle whose corners are rounded within a twentieth of a pixel.
#include "calls/box_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vq::calls {
namespace {

using model::GlyphOutline;
using model::OutlinePoint;

// Follows the contour, checking that every point of it, curves sampled, lies on the rounded
// rectangle: on a side, or on its corner's circle.
class RoundedRectangleCheck {
 public:
  RoundedRectangleCheck(long width, long height, long radius)
      : width_(width), height_(height), radius_(radius) {}

  void MoveTo(OutlinePoint point) { start_ = pen_ = point; }
  void LineTo(OutlinePoint point) {
    Check(0.5 * (pen_.x + point.x), 0.5 * (pen_.y + point.y));
    pen_ = point;
  }
  void QuadTo(OutlinePoint control, OutlinePoint point) {
    for (double t = 0; t <= 1; t += 0.125) {
      const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
      Check(a * pen_.x + b * control.x + c * point.x, a * pen_.y + b * control.y + c * point.y);
    }
    pen_ = point;
  }

  OutlinePoint start_, pen_;

 private:
  // Its distance from the nearest point of the rounded rectangle's edge: 1/20 pixel and the
  // rounding of the points to whole units.
  void Check(double x, double y) const {
    const double r = static_cast<double>(radius_);
    const double cx = std::clamp(x, r, width_ - r), cy = std::clamp(y, r, height_ - r);
    const double off =
        (x == cx || y == cy)
            ? std::min({std::abs(x), std::abs(y), std::abs(width_ - x), std::abs(height_ - y)})
            : std::abs(std::hypot(x - cx, y - cy) - r);
    EXPECT_LE(off, 64.0 / 20 + 1) << "at " << x << ", " << y;
  }

  long width_, height_, radius_;
};

TEST(RoundedRectangle, StaysOnTheRoundedEdgeAndClosesClockwise) {
  const struct {
    long width, height, radius;
    long drawnRadius;  // at most half the shorter side
  } cases[] = {
      {6400, 1280, 0, 0},              // square corners
      {6400, 1280, 320, 320},          // a small radius
      {6400, 1280, 5000, 640},         // a pill: the radius is half the height
      {128000, 128000, 64000, 64000},  // a circle, large enough for many curves per corner
      {101, 33, 40, 16},               // an odd side: a whole radius
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " r" << c.radius);
    const GlyphOutline outline = RoundedRectangle(c.width, c.height, c.radius);
    ASSERT_FALSE(outline.empty());
    EXPECT_TRUE(outline.clockwise);
    EXPECT_EQ(outline.elements.front(), GlyphOutline::Element::MoveTo);
    EXPECT_EQ(
        std::count(outline.elements.begin(), outline.elements.end(), GlyphOutline::Element::MoveTo),
        1);
    RoundedRectangleCheck check(c.width, c.height, c.drawnRadius);
    model::WalkContours(outline, check);
    EXPECT_EQ(check.pen_, check.start_);  // closed
    long right = 0, bottom = 0, left = c.width, top = c.height;
    for (const OutlinePoint& point : outline.points) {
      left = std::min(left, point.x);
      top = std::min(top, point.y);
      right = std::max(right, point.x);
      bottom = std::max(bottom, point.y);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, c.width);
    EXPECT_EQ(bottom, c.height);
  }
}

TEST(RoundedRectangle, ABoxWithoutAreaDrawsNothing) {
  EXPECT_TRUE(RoundedRectangle(0, 640, 0).empty());
  EXPECT_TRUE(RoundedRectangle(640, 0, 64).empty());
}

}  // namespace
}  // namespace vq::calls
