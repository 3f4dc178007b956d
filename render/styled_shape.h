#pragma once
// Shapes drawn in their style: the shadow under them, then the outline, then the fill, flat
// or a gradient, each colour under the placement's colour transform.

#include "model/affine.h"
#include "model/movie.h"
#include "render/image.h"
#include "render/mask.h"
#include "render/rasterizer.h"
#include "render/recent_cache.h"
#include "render/stroke.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::render {

class StyledShapePainter {
 public:
  /// Paints shapes of `movie`, which must outlive the painter.
  explicit StyledShapePainter(const model::Movie& movie);

  /// Paints shape `shape` (an index into the movie's shapes) onto `picture` under `transform`
  /// (outline units to picture pixels) and the colour transform `colors`.
  void Paint(uint32_t shape, const model::Affine& transform, const model::ColorTransform& colors,
             Rasterizer& rasterizer, Image& picture);

 private:
  // What a shape's style draws that does not depend on its placement.
  struct Parts {
    model::GlyphOutline stroke;  // empty without an outline
    Box extent;                  // around all it draws, shadow unblurred, in outline units
  };
  Parts& PartsOf(uint32_t shape);
  void PaintShadow(uint32_t index, Parts& parts, const model::Affine& transform,
                   const model::ColorTransform& colors, Rasterizer& rasterizer, Image& picture);

  const model::Movie& movie_;
  Stroker stroker_;
  std::vector<std::optional<Parts>> parts_;
  // Blurred shadows made, by shape and the transform that made them (translation below one
  // pixel), with their top-left corner at the picture's origin moved by whole pixels: for
  // placements that only move the shape by whole pixels.
  RecentCache<Mask> shadows_;
  std::vector<double> blurScratch_;  // kept between shadows
};

}  // namespace vq::render
