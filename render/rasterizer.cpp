#include "render/rasterizer.h"

#include FT_OUTLINE_H  // FT_Outline_Render

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace vq::render {
namespace {

// x / 255 rounded, for x up to 255 * 255.
inline unsigned Div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

struct SpanTarget {
  Image* image;
  model::Rgba color;
};

// "Source over" in premultiplied alpha, the colour's alpha weighted by the pixel's coverage.
void CompositeSpans(int y, int count, const FT_Span* spans, void* user) {
  const SpanTarget& target = *static_cast<const SpanTarget*>(user);
  Image& image = *target.image;
  if (y < 0 || y >= image.height) return;
  const model::Rgba c = target.color;
  uint8_t* row = image.row(y);
  for (int i = 0; i < count; ++i) {
    const int x0 = spans[i].x;
    const int x1 = std::min(x0 + static_cast<int>(spans[i].len), image.width);
    if (x0 < 0) continue;
    const unsigned alpha = Div255(c.a * unsigned{spans[i].coverage});
    if (alpha == 0) continue;
    if (alpha == 255) {
      // An opaque span hides what lies under it: the blend below would give the colour.
      const uint8_t opaque[4] = {c.r, c.g, c.b, 255};
      for (uint8_t* p = row + x0 * 4; p < row + x1 * 4; p += 4) std::memcpy(p, opaque, 4);
      continue;
    }
    const unsigned keep = 255 - alpha;
    for (uint8_t* p = row + x0 * 4; p < row + x1 * 4; p += 4) {
      p[0] = static_cast<uint8_t>(Div255(c.r * alpha + p[0] * keep));
      p[1] = static_cast<uint8_t>(Div255(c.g * alpha + p[1] * keep));
      p[2] = static_cast<uint8_t>(Div255(c.b * alpha + p[2] * keep));
      p[3] = static_cast<uint8_t>(Div255(255 * alpha + p[3] * keep));
    }
  }
}

FT_Pos To26Dot6(double pixels) { return static_cast<FT_Pos>(std::lround(pixels * 64.0)); }

// Lays a path out as FreeType's outline holds it: points in 26.6 units, each tagged as on the
// curve or a conic control point, and the index of each contour's last point.
struct FreeTypeOutline {
  std::vector<FT_Vector>& points;
  std::vector<char>& tags;
  std::vector<short>& contourEnds;

  void Add(Point p, char tag) {
    points.push_back({To26Dot6(p.x), To26Dot6(p.y)});
    tags.push_back(tag);
  }
  void MoveTo(Point p) {
    if (!points.empty()) contourEnds.push_back(static_cast<short>(points.size() - 1));
    Add(p, FT_CURVE_TAG_ON);
  }
  void LineTo(Point p) { Add(p, FT_CURVE_TAG_ON); }
  void QuadTo(Point control, Point p) {
    Add(control, FT_CURVE_TAG_CONIC);
    Add(p, FT_CURVE_TAG_ON);
  }
};

}  // namespace

Rasterizer::Rasterizer() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    throw std::runtime_error("the rasteriser (FreeType) could not start");
  }
  library_.reset(library);
}

void Rasterizer::Fill(const Path& path, FillRule rule, model::Rgba color, Image& image) {
  if (path.empty() || color.a == 0 || image.width <= 0 || image.height <= 0) return;
  points_.clear();
  tags_.clear();
  contourEnds_.clear();
  FreeTypeOutline sink{points_, tags_, contourEnds_};
  model::WalkContours(path, sink);
  contourEnds_.push_back(static_cast<short>(points_.size() - 1));
  using Count = decltype(FT_Outline::n_points);
  if (points_.size() > static_cast<std::size_t>(std::numeric_limits<Count>::max())) {
    throw std::runtime_error("an outline of " + std::to_string(points_.size()) +
                             " points is more than the rasteriser can fill");
  }

  FT_Outline outline{};
  outline.n_points = static_cast<Count>(points_.size());
  outline.n_contours = static_cast<decltype(FT_Outline::n_contours)>(contourEnds_.size());
  outline.points = points_.data();
  outline.tags = tags_.data();
  outline.contours = contourEnds_.data();
  outline.flags = rule == FillRule::EvenOdd ? FT_OUTLINE_EVEN_ODD_FILL : FT_OUTLINE_NONE;

  SpanTarget target{&image, color};
  FT_Raster_Params params{};
  params.source = &outline;
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = CompositeSpans;
  params.user = &target;
  params.clip_box = {0, 0, image.width, image.height};
  if (const FT_Error error = FT_Outline_Render(library_.get(), &outline, &params); error != 0) {
    throw std::runtime_error("the rasteriser refused an outline (FreeType error " +
                             std::to_string(error) + ")");
  }
}

}  // namespace vq::render
