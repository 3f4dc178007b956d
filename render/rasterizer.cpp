#include "render/rasterizer.h"

#include "render/blend.h"

#include FT_OUTLINE_H  // FT_Outline_Render

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace vq::render {
namespace {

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
    for (uint8_t* p = row + x0 * 4; p < end; p += 4) Blend(p, colour, alpha);
  }
}

struct GradientTarget {
  Image* image;
  const LinearGradient* gradient;
};

// A premultiplied colour's channels in pairs: red and blue, then green and alpha.
struct Pairs {
  uint32_t even, odd;
  explicit Pairs(model::Rgba c)
      : even(Div255(c.r * uint32_t{c.a}) | Div255(c.b * uint32_t{c.a}) << 16),
        odd(Div255(c.g * uint32_t{c.a}) | uint32_t{c.a} << 16) {}
};

// "Source over" of the gradient's colour at each pixel's centre, mixed in premultiplied alpha,
// weighted by the pixel's coverage.
void CompositeGradientSpans(int y, int count, const FT_Span* spans, void* user) {
  const GradientTarget& target = *static_cast<const GradientTarget*>(user);
  Image& image = *target.image;
  if (y < 0 || y >= image.height) return;
  const LinearGradient& g = *target.gradient;
  const Pairs from(g.from), to(g.to);
  uint8_t* row = image.row(y);
  for (int i = 0; i < count; ++i) {
    const int x0 = spans[i].x;
    const int x1 = std::min(x0 + static_cast<int>(spans[i].len), image.width);
    if (x0 < 0) continue;
    const uint32_t coverage = spans[i].coverage;
    double t = g.tx * (x0 + 0.5) + g.ty * (y + 0.5) + g.t0;
    for (int x = x0; x < x1; ++x, t += g.tx) {
      // The weight of `to`, 0 to 256.
      const auto w = static_cast<uint32_t>(std::clamp(std::lround(t * 256), 0L, 256L));
      const uint32_t even =
          ((from.even * (256 - w) + to.even * w + 0x00800080) >> 8) & kEveryOtherByte;
      const uint32_t odd =
          ((from.odd * (256 - w) + to.odd * w + 0x00800080) >> 8) & kEveryOtherByte;
      BlendPremultiplied(row + x * 4, Div255(even * coverage), Div255(odd * coverage));
    }
  }
}

// Each pixel of the mask keeps the larger of its coverage and the span's.
void CoverSpans(int y, int count, const FT_Span* spans, void* user) {
  Mask& mask = *static_cast<Mask*>(user);
  const int my = y - mask.top;
  if (my < 0 || my >= mask.height) return;
  uint8_t* row = mask.values.data() + static_cast<std::size_t>(my) * mask.width;
  for (int i = 0; i < count; ++i) {
    const int x0 = std::max(spans[i].x - mask.left, 0);
    const int x1 = std::min(spans[i].x + static_cast<int>(spans[i].len) - mask.left, mask.width);
    for (int x = x0; x < x1; ++x) row[x] = std::max(row[x], spans[i].coverage);
  }
}

// Spans handed on as they come, and written down with their rows and columns counted from
// the corner of the outline's box.
struct Recording {
  Coverage* coverage;
  int left, top;
  FT_SpanFunc spans;
  void* user;
};

void RecordSpans(int y, int count, const FT_Span* spans, void* user) {
  Recording& recording = *static_cast<Recording*>(user);
  recording.spans(y, count, spans, recording.user);
  Coverage& coverage = *recording.coverage;
  const int row = y - recording.top;
  if (coverage.rows.empty() || coverage.rows.back().y != row) {
    coverage.rows.push_back({row, coverage.spans.size(), 0});
  }
  coverage.rows.back().count += static_cast<std::size_t>(count);
  for (int i = 0; i < count; ++i) {
    coverage.spans.push_back(
        {static_cast<short>(spans[i].x - recording.left), spans[i].len, spans[i].coverage});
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

Rasterizer::Rasterizer(std::size_t coverageKept) : kept_(coverageKept) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    throw std::runtime_error("the rasteriser (FreeType) could not start");
  }
  library_.reset(library);
}

void Rasterizer::Fill(const Path& path, FillRule rule, model::Rgba color, Image& image) {
  if (color.a == 0) return;
  SpanTarget target{&image, color};
  Render(path, rule, {0, 0, image.width, image.height}, CompositeSpans, &target);
}

void Rasterizer::FillGradient(const Path& path, FillRule rule, const LinearGradient& gradient,
                              Image& image) {
  if (gradient.from.a == 0 && gradient.to.a == 0) return;
  GradientTarget target{&image, &gradient};
  Render(path, rule, {0, 0, image.width, image.height}, CompositeGradientSpans, &target);
}

void Rasterizer::Cover(const Path& path, FillRule rule, Mask& mask) {
  Render(path, rule, {mask.left, mask.top, mask.left + mask.width, mask.top + mask.height},
         CoverSpans, &mask);
}

void Rasterizer::Render(const Path& path, FillRule rule, const PixelBox& target, FT_SpanFunc spans,
                        void* user) {
  if (path.empty() || target.right <= target.left || target.bottom <= target.top) return;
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

  FT_Raster_Params params{};
  params.source = &outline;
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = spans;
  params.user = user;
  // The rasteriser sweeps every row of its clip box, however few the outline covers: held to
  // the outline's own box (as FreeType takes it when given none), a small glyph costs little.
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const PixelBox whole{static_cast<int>(box.xMin >> 6), static_cast<int>(box.yMin >> 6),
                       static_cast<int>((box.xMax + 63) >> 6),
                       static_cast<int>((box.yMax + 63) >> 6)};
  params.clip_box = {std::max(whole.left, target.left), std::max(whole.top, target.top),
                     std::min(whole.right, target.right), std::min(whole.bottom, target.bottom)};
  const auto render = [&] {
    if (const FT_Error error = FT_Outline_Render(library_.get(), &outline, &params); error != 0) {
      throw std::runtime_error("the rasteriser refused an outline (FreeType error " +
                               std::to_string(error) + ")");
    }
  };
  // Coverage cut by the target would not do for another place.
  const bool inside = whole.left >= target.left && whole.top >= target.top &&
                      whole.right <= target.right && whole.bottom <= target.bottom;
  if (!inside) {
    render();
    return;
  }

  key_.clear();
  key_.push_back(static_cast<int64_t>(rule));
  const FT_Pos cornerX = FT_Pos{whole.left} * 64, cornerY = FT_Pos{whole.top} * 64;
  // A point to a word: its place in the box (below 2^31 26.6 units on each axis, the box
  // being within the target) and whether it is on the curve.
  for (std::size_t i = 0; i < points_.size(); ++i) {
    key_.push_back(int64_t{points_[i].x - cornerX} << 32 | int64_t{points_[i].y - cornerY} << 1 |
                   (tags_[i] & FT_CURVE_TAG_ON));
  }
  key_.insert(key_.end(), contourEnds_.begin(), contourEnds_.end());
  const RecentCache<Coverage>::Found found = kept_.Find(key_);
  if (found.value) {
    LayDown(*found.value, whole.left, whole.top, spans, user);
    return;
  }
  if (!found.again) {
    render();
    return;
  }
  made_.rows.clear();
  made_.spans.clear();
  Recording recording{&made_, whole.left, whole.top, spans, user};
  params.gray_spans = RecordSpans;
  params.user = &recording;
  render();
  kept_.Keep(key_, made_, made_.bytes());
}

void Rasterizer::LayDown(const Coverage& coverage, int left, int top, FT_SpanFunc spans,
                         void* user) {
  for (const Coverage::Row& row : coverage.rows) {
    moved_.assign(coverage.spans.begin() + static_cast<std::ptrdiff_t>(row.first),
                  coverage.spans.begin() + static_cast<std::ptrdiff_t>(row.first + row.count));
    for (FT_Span& span : moved_) span.x = static_cast<short>(span.x + left);
    spans(row.y + top, static_cast<int>(moved_.size()), moved_.data(), user);
  }
}

}  // namespace vq::render
