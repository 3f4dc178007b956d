#include "render/styled_shape.h"

#include "model/color_transform.h"
#include "render/blur.h"
#include "render/clip.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vq::render {
namespace {

// How many bytes of blurred shadows are kept: enough for an effect that turns or scales a few
// copies of each letter alike, few enough to hold little memory.
constexpr std::size_t kShadowsKept = std::size_t{8} << 20;

Box PictureBox(const Image& picture) {
  return {0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
}

// A transform's scale of lengths: the square root of the scale of areas.
double LengthScale(const model::Affine& t) {
  return std::sqrt(std::abs(t.xx * t.yy - t.xy * t.yx));
}

// The smallest box holding both.
Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Box Grown(const Box& box, double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// The box around a box's four corners under a transform.
Box Transformed(const Box& box, const model::Affine& t) {
  // Each coordinate's least and most: each term at whichever end of its range gives them.
  const double x0 = std::min(t.xx * box.left, t.xx * box.right) +
                    std::min(t.xy * box.top, t.xy * box.bottom) + t.dx;
  const double x1 = std::max(t.xx * box.left, t.xx * box.right) +
                    std::max(t.xy * box.top, t.xy * box.bottom) + t.dx;
  const double y0 = std::min(t.yx * box.left, t.yx * box.right) +
                    std::min(t.yy * box.top, t.yy * box.bottom) + t.dy;
  const double y1 = std::max(t.yx * box.left, t.yx * box.right) +
                    std::max(t.yy * box.top, t.yy * box.bottom) + t.dy;
  return {x0, y0, x1, y1};
}

// The box around a glyph's contours and bars in its own units, or none when it has neither.
std::optional<Box> OutlineBox(const model::GlyphOutline& outline) {
  std::optional<Box> box;
  auto add = [&box](double left, double top, double right, double bottom) {
    const Box more{left, top, right, bottom};
    box = box ? Union(*box, more) : more;
  };
  for (const model::OutlinePoint& p : outline.points) add(p.x, p.y, p.x, p.y);
  for (const model::GlyphOutline::Bar& bar : outline.bars) {
    add(bar.left, bar.top, bar.right, bar.bottom);
  }
  return box;
}

// The gradient as the picture sees it: t runs from 0 at topY to 1 at bottomY of the shape.
LinearGradient OnPicture(const model::Gradient& gradient, const model::Affine& t,
                         const model::ColorTransform& colors) {
  LinearGradient painted{model::Transformed(gradient.top, colors),
                         model::Transformed(gradient.bottom, colors)};
  const double det = t.xx * t.yy - t.xy * t.yx;
  if (det == 0) return painted;  // a shape flattened to a line covers nothing
  // A band of no height is a step between the two colours at its place.
  const double height = gradient.bottomY != gradient.topY
                            ? static_cast<double>(gradient.bottomY - gradient.topY)
                            : 1.0;
  // The shape's y at a picture point (x, y), by the inverse transform:
  //   (xx (y - dy) - yx (x - dx)) / det
  painted.tx = -t.yx / (det * height);
  painted.ty = t.xx / (det * height);
  painted.t0 = (t.yx * t.dx - t.xx * t.dy) / (det * height) - gradient.topY / height;
  return painted;
}

// The shadow's transform: the shape's, moved by the shadow's offset in outline units.
model::Affine ShadowTransform(const model::Affine& transform, const model::Shadow& shadow) {
  return transform *
         model::Affine{1, 0, 0, 1, static_cast<double>(shadow.dx), static_cast<double>(shadow.dy)};
}

// Whole pixels to move a shadow by, leaving it a translation below one pixel; none where the
// translation is beyond what a picture's coordinates hold.
struct WholeMove {
  double x = 0, y = 0;
};
WholeMove WholePixels(const model::Affine& t) {
  constexpr double kFar = 1 << 30;
  if (!(std::abs(t.dx) < kFar && std::abs(t.dy) < kFar)) return {};
  return {std::floor(t.dx), std::floor(t.dy)};
}

}  // namespace

StyledShapePainter::StyledShapePainter(const model::Movie& movie)
    : movie_(movie), parts_(movie.shapes.size()), shadows_(kShadowsKept) {}

StyledShapePainter::Parts& StyledShapePainter::PartsOf(uint32_t shape) {
  std::optional<Parts>& parts = parts_.at(shape);
  if (parts) return *parts;
  const model::Shape& look = movie_.shapes[shape];
  parts.emplace();
  if (look.style.outline) parts->stroke = stroker_.Stroke(look.outline, look.style.outline->width);
  std::optional<Box> extent = OutlineBox(look.outline);
  if (const std::optional<Box> stroke = OutlineBox(parts->stroke)) {
    extent = extent ? Union(*extent, *stroke) : *stroke;
  }
  if (extent && look.style.shadow) {
    const double dx = static_cast<double>(look.style.shadow->dx);
    const double dy = static_cast<double>(look.style.shadow->dy);
    extent = Union(*extent,
                   {extent->left + dx, extent->top + dy, extent->right + dx, extent->bottom + dy});
  }
  // A shape that draws nothing: a box that no picture overlaps.
  constexpr double kNowhere = -1e300;
  parts->extent = extent.value_or(Box{kNowhere, kNowhere, kNowhere, kNowhere});
  return *parts;
}

void StyledShapePainter::Paint(uint32_t shape, const model::Affine& transform,
                               const model::ColorTransform& colors, Rasterizer& rasterizer,
                               Image& picture) {
  const model::Shape& look = movie_.shapes.at(shape);
  Parts& parts = PartsOf(shape);
  const Box frame = PictureBox(picture);
  // No farther than the blur can spread the shadow (see BlurReach).
  const double blur =
      look.style.shadow ? 3 * (look.style.shadow->blur / 2.0 * LengthScale(transform) + 1) : 0;
  if (!Grown(Transformed(parts.extent, transform), blur).Overlaps(frame)) return;

  if (look.style.shadow) PaintShadow(shape, parts, transform, colors, rasterizer, picture);

  if (look.style.outline) {
    const model::Rgba color = model::Transformed(look.style.outline->color, colors);
    if (color.a != 0) {
      FitToTarget(TransformContours(parts.stroke, transform), frame, [&](const Path& path) {
        rasterizer.Fill(path, FillRule::NonZero, color, picture);
      });
    }
  }

  // The player fills each fill style of a shape by the even-odd rule; the underline is a fill
  // of its own.
  auto fill = [&](const auto& draw) {
    FitToTarget(TransformContours(look.outline, transform), frame, draw);
    FitToTarget(TransformBars(look.outline, transform), frame, draw);
  };
  if (look.style.gradient) {
    const LinearGradient gradient = OnPicture(*look.style.gradient, transform, colors);
    fill([&](const Path& path) {
      rasterizer.FillGradient(path, FillRule::EvenOdd, gradient, picture);
    });
  } else {
    const model::Rgba color = model::Transformed(look.color, colors);
    if (color.a != 0) {
      fill([&](const Path& path) { rasterizer.Fill(path, FillRule::EvenOdd, color, picture); });
    }
  }
}

// The shadow is made with its translation cut to below a pixel and painted moved by the whole
// pixels cut off, so that a shape moved by whole pixels (as most effects move it) finds its
// shadow made already.
void StyledShapePainter::PaintShadow(uint32_t index, Parts& parts, const model::Affine& transform,
                                     const model::ColorTransform& colors, Rasterizer& rasterizer,
                                     Image& picture) {
  const model::Shape& shape = movie_.shapes[index];
  const model::Rgba color = model::Transformed(shape.style.shadow->color, colors);
  if (color.a == 0) return;
  model::Affine moved = ShadowTransform(transform, *shape.style.shadow);
  const WholeMove whole = WholePixels(moved);
  moved.dx -= whole.x;
  moved.dy -= whole.y;
  const auto paint = [&](const Mask& mask) {
    PaintMask(mask, static_cast<int>(whole.x), static_cast<int>(whole.y), color, picture);
  };
  const CacheKey key{index,
                     std::bit_cast<int64_t>(moved.xx),
                     std::bit_cast<int64_t>(moved.xy),
                     std::bit_cast<int64_t>(moved.yx),
                     std::bit_cast<int64_t>(moved.yy),
                     std::bit_cast<int64_t>(moved.dx),
                     std::bit_cast<int64_t>(moved.dy)};
  if (const Mask* made = shadows_.Find(key).value) {
    paint(*made);
    return;
  }

  const Path fill = TransformContours(shape.outline, moved);
  const Path bars = TransformBars(shape.outline, moved);
  const Path line = TransformContours(parts.stroke, moved);
  std::optional<Box> bounds;
  for (const Path* path : {&fill, &bars, &line}) {
    if (!path->empty()) bounds = bounds ? Union(*bounds, Bounds(*path)) : Bounds(*path);
  }
  if (!bounds) return;

  // The coverage is blurred in a box around the shadow as far as the blur spreads it, and no
  // further from the picture than that (nothing further can reach it); no larger than a
  // picture can be.
  const double sigma = shape.style.shadow->blur / 2.0 * LengthScale(transform);
  const double reach = BlurReach(sigma);
  const Box frame = PictureBox(picture);
  const double margin =
      std::min(reach, (kMaxPictureSide - std::max(frame.right, frame.bottom)) / 2);
  const Box window{-margin - whole.x, -margin - whole.y, frame.right + margin - whole.x,
                   frame.bottom + margin - whole.y};
  const Box unclipped{std::floor(bounds->left) - reach, std::floor(bounds->top) - reach,
                      std::ceil(bounds->right) + reach, std::ceil(bounds->bottom) + reach};
  const Box around{std::max(unclipped.left, window.left), std::max(unclipped.top, window.top),
                   std::min(unclipped.right, window.right),
                   std::min(unclipped.bottom, window.bottom)};
  if (!(around.left < around.right && around.top < around.bottom)) return;

  Mask mask;
  mask.left = static_cast<int>(around.left);
  mask.top = static_cast<int>(around.top);
  mask.width = static_cast<int>(around.right) - mask.left;
  mask.height = static_cast<int>(around.bottom) - mask.top;
  mask.values.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  auto cover = [&](const Path& path, FillRule rule) {
    FitToTarget(path, around, [&](const Path& fitted) { rasterizer.Cover(fitted, rule, mask); });
  };
  cover(fill, FillRule::EvenOdd);
  cover(bars, FillRule::EvenOdd);
  cover(line, FillRule::NonZero);
  GaussianBlur(mask, sigma, blurScratch_);
  paint(mask);

  // Kept when whole: cut to the picture, it would not do for another place.
  const bool complete = around.left == unclipped.left && around.top == unclipped.top &&
                        around.right == unclipped.right && around.bottom == unclipped.bottom;
  if (complete) {
    const std::size_t bytes = mask.values.size();
    shadows_.Keep(key, std::move(mask), bytes);
  }
}

}  // namespace vq::render
