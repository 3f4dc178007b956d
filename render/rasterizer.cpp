#include "render/rasterizer.h"

#include FT_OUTLINE_H  // FT_Outline_Render

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace vq::render {
namespace {

// A pixel's four bytes as one word, in memory's order whatever the machine's.
inline uint32_t Word(const uint8_t* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

// Two of a pixel's channels, every other byte of its word, each widened to 16 bits.
constexpr uint32_t kEveryOtherByte = 0x00FF00FF;

// x / 255 rounded, for x up to 255 * 255: in each of the two 16-bit halves of a word at once
// (a single value sits in the lower half).
inline uint32_t Div255(uint32_t x) {
  x += 0x00800080;
  return ((x + ((x >> 8) & kEveryOtherByte)) >> 8) & kEveryOtherByte;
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
  const uint8_t opaque[4] = {c.r, c.g, c.b, 255};
  const uint32_t colour = Word(opaque);
  uint8_t* row = image.row(y);
  for (int i = 0; i < count; ++i) {
    const int x0 = spans[i].x;
    const int x1 = std::min(x0 + static_cast<int>(spans[i].len), image.width);
    if (x0 < 0) continue;
    const uint32_t alpha = Div255(c.a * uint32_t{spans[i].coverage});
    if (alpha == 0) continue;
    uint8_t* const end = row + x1 * 4;
    if (alpha == 255) {
      // An opaque span hides what lies under it: the blend below would give the colour.
      for (uint8_t* p = row + x0 * 4; p < end; p += 4) std::memcpy(p, opaque, 4);
      continue;
    }
    // Red and blue, then green and alpha, blended side by side in the halves of a word.
    const uint32_t keep = 255 - alpha;
    const uint32_t addEven = (colour & kEveryOtherByte) * alpha;
    const uint32_t addOdd = ((colour >> 8) & kEveryOtherByte) * alpha;
    for (uint8_t* p = row + x0 * 4; p < end; p += 4) {
      const uint32_t under = Word(p);
      const uint32_t even = Div255(addEven + (under & kEveryOtherByte) * keep);
      const uint32_t odd = Div255(addOdd + ((under >> 8) & kEveryOtherByte) * keep);
      const uint32_t blended = even | odd << 8;
      std::memcpy(p, &blended, 4);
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
  // The rasteriser sweeps every row of its clip box, however few the outline covers: held to
  // the outline's own box (as FreeType takes it when given none), a small glyph costs little.
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  params.clip_box = {std::max<FT_Pos>(box.xMin >> 6, 0), std::max<FT_Pos>(box.yMin >> 6, 0),
                     std::min<FT_Pos>((box.xMax + 63) >> 6, image.width),
                     std::min<FT_Pos>((box.yMax + 63) >> 6, image.height)};
  if (const FT_Error error = FT_Outline_Render(library_.get(), &outline, &params); error != 0) {
    throw std::runtime_error("the rasteriser refused an outline (FreeType error " +
                             std::to_string(error) + ")");
  }
}

}  // namespace vq::render
