#include "render/rasterizer.h"
#include "render/recent_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace vq::render {
namespace {

constexpr int kWidth = 64, kHeight = 48;

// A ring of curves (a letter "o"), radius `radius` pixels about the origin, under `t`.
Path Ring(const model::Affine& t, double radius = 8) {
  Path path;
  for (const double r : {radius, radius * 0.55}) {
    constexpr int kArcs = 8;
    const auto at = [&](double turn, double length) {
      const double angle = turn * 2 * std::numbers::pi / kArcs;
      return t.Apply({length * std::cos(angle), length * std::sin(angle)});
    };
    path.MoveTo(at(0, r));
    for (int i = 0; i < kArcs; ++i) {
      path.QuadTo(at(i + 0.5, r / std::cos(std::numbers::pi / kArcs)), at(i + 1, r));
    }
  }
  return path;
}

// Turned, stretched and slanted: nothing lines up with the pixels.
model::Affine Placed(double x, double y, double scale = 1.1) {
  return {scale * 0.95, scale * 0.45, scale * -0.3, scale * 0.9, x, y};
}

// What a way of drawing leaves: the bytes of a picture or of a mask.
using Draw = std::function<std::vector<uint8_t>(Rasterizer&, const Path&)>;

const struct {
  const char* name;
  Draw draw;
} kDraws[] = {
    {"filled over a colour",
     [](Rasterizer& r, const Path& path) {
       Image picture(kWidth, kHeight, {10, 20, 30, 255});
       r.Fill(path, FillRule::EvenOdd, {200, 30, 90, 180}, picture);
       return picture.pixels;
     }},
    {"filled opaque",
     [](Rasterizer& r, const Path& path) {
       Image picture(kWidth, kHeight);
       r.Fill(path, FillRule::NonZero, {0, 90, 250, 255}, picture);
       return picture.pixels;
     }},
    {"filled with a gradient",
     [](Rasterizer& r, const Path& path) {
       Image picture(kWidth, kHeight, {255, 255, 255, 255});
       r.FillGradient(path, FillRule::EvenOdd, {{255, 0, 0, 255}, {0, 0, 255, 128}, 0.01, 0.02, 0},
                      picture);
       return picture.pixels;
     }},
    {"covered into a mask",
     [](Rasterizer& r, const Path& path) {
       Mask mask{-4, -4, kWidth + 8, kHeight + 8, {}};
       mask.values.assign(static_cast<std::size_t>(mask.width) * mask.height, 7);
       r.Cover(path, FillRule::EvenOdd, mask);
       return mask.values;
     }},
};

TEST(KeptCoverageTest, AnOutlineMovedByWholePixelsDrawsAsIfDrawnAfresh) {
  // Fractions of a pixel, and whole pixels from (20, 20): the shape at each fraction is kept
  // once seen twice and laid down again at the later places, partly off the picture too.
  const std::pair<double, double> phases[] = {{0, 0}, {0.25, 0.6}, {0.5, 0.5}, {0.83, 0.1}};
  const std::pair<int, int> moves[] = {{0, 0},  {1, 0},   {0, 3},   {17, -5},
                                       {-1, 9}, {-16, 2}, {30, 21}, {0, 0}};
  for (const auto& how : kDraws) {
    SCOPED_TRACE(how.name);
    Rasterizer kept, fresh(0);
    for (const auto& [fx, fy] : phases) {
      for (const auto& [mx, my] : moves) {
        const Path path = Ring(Placed(20 + fx + mx, 20 + fy + my));
        EXPECT_EQ(how.draw(kept, path), how.draw(fresh, path))
            << "at " << fx << "," << fy << " moved " << mx << "," << my;
      }
    }
    EXPECT_GT(kept.coverageBytes(), 0u);
    EXPECT_EQ(fresh.coverageBytes(), 0u);
  }
}

TEST(KeptCoverageTest, TheCoverageKeptStaysWithinItsBudget) {
  // Many different shapes, each seen twice so that it is kept: the oldest make room.
  struct Case {
    const char* name;
    std::size_t budget;
    bool keepsAny;
  };
  const Case cases[] = {{"room for a few", 16 << 10, true}, {"room for none", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rasterizer kept(c.budget), fresh(0);
    for (int i = 0; i < 120; ++i) {
      const Path path = Ring(Placed(30 + i % 7, 24, 1 + i * 0.01), 6 + i % 5);
      for (int twice = 0; twice < 2; ++twice) {
        ASSERT_EQ(kDraws[0].draw(kept, path), kDraws[0].draw(fresh, path)) << i;
        ASSERT_LE(kept.coverageBytes(), c.budget) << i;
      }
    }
    EXPECT_EQ(kept.coverageBytes() > 0, c.keepsAny);
  }
}

TEST(RecentCacheTest, TheLeastRecentlyUsedGoFirstAndOnlyWhatComesBackIsWorthKeeping) {
  // Room for two of these values with their keys, not three.
  RecentCache<std::string> cache(2500);
  const CacheKey a{1}, b{2}, c{3, 4};
  EXPECT_FALSE(cache.Find(a).again);
  EXPECT_TRUE(cache.Find(a).again);
  cache.Keep(a, std::string(1000, 'a'), 1000);
  cache.Keep(b, std::string(1000, 'b'), 1000);
  ASSERT_NE(cache.Find(a).value, nullptr);  // now a is more recent than b
  cache.Keep(c, std::string(1000, 'c'), 1000);
  EXPECT_EQ(cache.Find(b).value, nullptr);
  ASSERT_NE(cache.Find(a).value, nullptr);
  EXPECT_EQ(*cache.Find(a).value, std::string(1000, 'a'));
  ASSERT_NE(cache.Find(c).value, nullptr);
  EXPECT_EQ(cache.Find(c).value->front(), 'c');
  EXPECT_LE(cache.bytes(), 2500u);

  // A key kept again replaces its value; a value beyond the budget is not kept.
  cache.Keep(a, "A", 1);
  EXPECT_EQ(*cache.Find(a).value, "A");
  cache.Keep(b, std::string(3000, 'b'), 3000);
  EXPECT_EQ(cache.Find(b).value, nullptr);

  RecentCache<std::string> none(0);
  none.Keep(a, "a", 1);
  EXPECT_EQ(none.Find(a).value, nullptr);
  EXPECT_EQ(none.bytes(), 0u);
}

}  // namespace
}  // namespace vq::render
