/*
 * Works out what a styled shape shows under a placement's colour transform, and the box its
 * drawing covers. PartColorsOf keeps only each part's transformed red, green and blue, while
 * FadeOf gives the transform's alpha applied to full opacity, so the opacity is applied once to
 * the whole glyph. GlyphBoundsOf boxes the outline's points and bars and widens the box by the
 * outline width; DrawnBoundsOf then stretches that box to cover the shadow's offset copy.
 */
#include "export/style_colors.h"

#include "model/color_transform.h"

#include <algorithm>
#include <climits>

namespace vq::exports {
namespace {

// The transformed alpha is dropped here; FadeOf supplies the opacity.
model::Rgb Shown(model::Rgba color, const model::ColorTransform& transform) {
  const model::Rgba shown = model::Transformed(color, transform);
  return {shown.r, shown.g, shown.b};
}

}  // namespace

PartColors PartColorsOf(const model::Shape& shape, const model::ColorTransform& transform) {
  const model::GlyphStyle& style = shape.style;
  PartColors colors;
  colors.fill = Shown(shape.color, transform);
  if (style.outline) colors.outline = Shown(style.outline->color, transform);
  if (style.shadow) colors.shadow = Shown(style.shadow->color, transform);
  if (style.gradient) {
    colors.top = Shown(style.gradient->top, transform);
    colors.bottom = Shown(style.gradient->bottom, transform);
  }
  return colors;
}

uint8_t FadeOf(const model::ColorTransform& transform) {
  return model::Transformed({255, 255, 255, 255}, transform).a;
}

std::optional<DrawnBounds> GlyphBoundsOf(const model::Shape& shape) {
  // Control points bound their curves, so the points' box holds the whole glyph.
  DrawnBounds b{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  // b starts inverted, at LONG_MAX and LONG_MIN, so the first point included sets all four sides.
  const auto include = [&b](long x, long y) {
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, x);
    b.top = std::min(b.top, y);
    b.bottom = std::max(b.bottom, y);
  };
  for (const model::OutlinePoint& p : shape.outline.points) include(p.x, p.y);
  for (const auto& bar : shape.outline.bars) {
    include(bar.left, bar.top);
    include(bar.right, bar.bottom);
  }
  // An outline with no points and no bars leaves left at LONG_MAX, above right, so it gives none
  // rather than an inverted box.
  if (b.left > b.right) return std::nullopt;
  if (shape.style.outline) {
    const long width = shape.style.outline->width;
    // Each side moves out by the width: a box from 0 to 640 with width 64 becomes -64 to 704.
    b = {b.left - width, b.top - width, b.right + width, b.bottom + width};
  }
  return b;
}

std::optional<DrawnBounds> DrawnBoundsOf(const model::Shape& shape) {
  std::optional<DrawnBounds> b = GlyphBoundsOf(shape);
  if (!b || !shape.style.shadow) return b;
  const long dx = shape.style.shadow->dx, dy = shape.style.shadow->dy;
  // Each side takes the farther of the glyph's edge and the shadow's shifted edge: with left 0,
  // right 640 and dx -32, left becomes -32 and right stays 640.
  return DrawnBounds{std::min(b->left, b->left + dx), std::min(b->top, b->top + dy),
                     std::max(b->right, b->right + dx), std::max(b->bottom, b->bottom + dy)};
}

}  // namespace vq::exports
