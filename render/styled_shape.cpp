#include "render/styled_shape.h"

#include "model/color_transform.h"
#include "render/blur.h"
#include "render/clip.h"

#include <algorithm>
#include <cmath>

namespace vq::render {
namespace {

Box PictureBox(const Image& picture) {
  return {0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
}

// A transform's scale of lengths: the square root of the scale of areas.
double LengthScale(const model::Affine& t) {
  return std::sqrt(std::abs(t.xx * t.yy - t.xy * t.yx));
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

// The smallest box holding both.
Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

StyledShapePainter::StyledShapePainter(const model::Movie& movie)
    : movie_(movie), strokes_(movie.shapes.size()) {}

const model::GlyphOutline& StyledShapePainter::StrokeOf(uint32_t shape) {
  std::optional<model::GlyphOutline>& stroke = strokes_.at(shape);
  if (!stroke) {
    const model::Shape& look = movie_.shapes[shape];
    stroke = look.style.outline ? stroker_.Stroke(look.outline, look.style.outline->width)
                                : model::GlyphOutline{};
  }
  return *stroke;
}

void StyledShapePainter::Paint(uint32_t shape, const model::Affine& transform,
                               const model::ColorTransform& colors, Rasterizer& rasterizer,
                               Image& picture) {
  const model::Shape& look = movie_.shapes.at(shape);
  const model::GlyphOutline& stroke = StrokeOf(shape);
  const Box frame = PictureBox(picture);
  if (look.style.shadow) PaintShadow(look, stroke, transform, colors, rasterizer, picture);

  if (look.style.outline) {
    const model::Rgba color = model::Transformed(look.style.outline->color, colors);
    FitToTarget(TransformContours(stroke, transform), frame, [&](const Path& path) {
      rasterizer.Fill(path, FillRule::NonZero, color, picture);
    });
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
    fill([&](const Path& path) { rasterizer.Fill(path, FillRule::EvenOdd, color, picture); });
  }
}

void StyledShapePainter::PaintShadow(const model::Shape& shape, const model::GlyphOutline& stroke,
                                     const model::Affine& transform,
                                     const model::ColorTransform& colors, Rasterizer& rasterizer,
                                     Image& picture) {
  const model::Shadow& shadow = *shape.style.shadow;
  const model::Rgba color = model::Transformed(shadow.color, colors);
  if (color.a == 0) return;
  const model::Affine moved =
      transform *
      model::Affine{1, 0, 0, 1, static_cast<double>(shadow.dx), static_cast<double>(shadow.dy)};
  const Path fill = TransformContours(shape.outline, moved);
  const Path bars = TransformBars(shape.outline, moved);
  const Path line = TransformContours(stroke, moved);
  std::optional<Box> bounds;
  for (const Path* path : {&fill, &bars, &line}) {
    if (!path->empty()) bounds = bounds ? Union(*bounds, Bounds(*path)) : Bounds(*path);
  }
  if (!bounds) return;

  // The coverage is blurred in a box around the shadow as far as the blur spreads it, and no
  // further from the picture than that (nothing further can reach it); no larger than a
  // picture can be.
  const double sigma = shadow.blur / 2.0 * LengthScale(transform);
  const double reach = BlurReach(sigma);
  const Box frame = PictureBox(picture);
  const double margin =
      std::min(reach, (kMaxPictureSide - std::max(frame.right, frame.bottom)) / 2);
  const Box around{std::max(std::floor(bounds->left) - reach, -margin),
                   std::max(std::floor(bounds->top) - reach, -margin),
                   std::min(std::ceil(bounds->right) + reach, frame.right + margin),
                   std::min(std::ceil(bounds->bottom) + reach, frame.bottom + margin)};
  if (!(around.left < frame.right && around.top < frame.bottom && around.right > 0 &&
        around.bottom > 0)) {
    return;
  }
  shadow_.left = static_cast<int>(around.left);
  shadow_.top = static_cast<int>(around.top);
  shadow_.width = static_cast<int>(around.right) - shadow_.left;
  shadow_.height = static_cast<int>(around.bottom) - shadow_.top;
  shadow_.values.assign(static_cast<std::size_t>(shadow_.width) * shadow_.height, 0);

  const Box target{around.left, around.top, around.right, around.bottom};
  auto cover = [&](const Path& path, FillRule rule) {
    FitToTarget(path, target, [&](const Path& fitted) { rasterizer.Cover(fitted, rule, shadow_); });
  };
  cover(fill, FillRule::EvenOdd);
  cover(bars, FillRule::EvenOdd);
  cover(line, FillRule::NonZero);
  GaussianBlur(shadow_, sigma, blurScratch_);
  PaintMask(shadow_, color, picture);
}

}  // namespace vq::render
