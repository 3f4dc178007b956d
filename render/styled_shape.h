#pragma once
// Shapes drawn in their style: the shadow under them, then the outline, then the fill, flat
// or a gradient, each colour under the placement's colour transform.

#include "model/affine.h"
#include "model/movie.h"
#include "render/image.h"
#include "render/mask.h"
#include "render/rasterizer.h"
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
  // A shadow's blurred coverage with its top-left corner at the picture's origin moved by a
  // whole number of pixels, under the transform that made it (translation below one pixel).
  struct Shadow {
    model::Affine transform;
    Mask mask;
  };
  // What a shape's style draws that does not depend on its placement.
  struct Parts {
    model::GlyphOutline stroke;  // empty without an outline
    Box extent;                  // around all it draws, shadow unblurred, in outline units
    // The last few shadows made, for placements that only move the shape by whole pixels.
    std::vector<Shadow> shadows;
    std::size_t nextShadow = 0;
  };
  Parts& PartsOf(uint32_t shape);
  void PaintShadow(const model::Shape& shape, Parts& parts, const model::Affine& transform,
                   const model::ColorTransform& colors, Rasterizer& rasterizer, Image& picture);

  const model::Movie& movie_;
  Stroker stroker_;
  std::vector<std::optional<Parts>> parts_;
  std::vector<double> blurScratch_;  // kept between shadows
};

}  // namespace vq::render
