#pragma once
// Shapes drawn in their style: the shadow under them, then the outline, then the fill, flat
// or a gradient, each colour under the placement's colour transform.

#include "model/affine.h"
#include "model/movie.h"
#include "render/image.h"
#include "render/mask.h"
#include "render/rasterizer.h"
#include "render/stroke.h"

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
  // The outline's stroke of a shape, made once (empty when it has no outline).
  const model::GlyphOutline& StrokeOf(uint32_t shape);
  void PaintShadow(const model::Shape& shape, const model::GlyphOutline& stroke,
                   const model::Affine& transform, const model::ColorTransform& colors,
                   Rasterizer& rasterizer, Image& picture);

  const model::Movie& movie_;
  Stroker stroker_;
  std::vector<std::optional<model::GlyphOutline>> strokes_;
  // Kept between shapes: the shadow's coverage and the blur's working space.
  Mask shadow_;
  std::vector<double> blurScratch_;
};

}  // namespace vq::render
