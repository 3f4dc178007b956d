#pragma once
// The fills a frame is drawn with: what the renderer hands its rasteriser, in order.

#include "model/affine.h"
#include "model/color_transform.h"
#include "model/display_list.h"
#include "model/movie.h"
#include "render/path.h"

#include <cstddef>

namespace vq::render {

/// Calls visit(path, color) for each fill of the frame `shown` (a display list of `movie`)
/// at `scale` picture pixels a stage pixel, back to front by depth: each character's glyph
/// contours, then its underline bars (a fill of their own), in picture pixels, with the shape's
/// colour under the placement's colour transform (straight alpha). Characters without a shape
/// or wholly transparent are left out; a path may be empty. A character whose shape has a
/// style goes to styled(shape, transform, colorTransform) in its place: the shape's index in
/// movie.shapes, the transform from its outline units to picture pixels, and the placement's
/// colour transform.
template <class Visit, class VisitStyled>
void ForEachFill(const model::Movie& movie, const model::DisplayList& shown, double scale,
                 Visit&& visit, VisitStyled&& styled) {
  const model::Affine toPicture = model::Affine::Scale(scale);
  const auto& placements = shown.placements();
  for (std::size_t i = 0; i < placements.size() && i < movie.characters.size(); ++i) {
    const auto& shape = movie.characters[i].shape;
    if (!placements[i] || !shape) continue;
    const model::Shape& look = movie.shapes.at(*shape);
    if (!look.style.plain()) {
      styled(*shape, toPicture * model::OutlineToStage(placements[i]->matrix),
             placements[i]->colorTransform);
      continue;
    }
    const model::Rgba color = model::Transformed(look.color, placements[i]->colorTransform);
    if (color.a == 0) continue;
    const model::Affine transform = toPicture * model::OutlineToStage(placements[i]->matrix);
    // Where the underline crosses a descender both are drawn, rather than cancelling out.
    visit(TransformContours(look.outline, transform), color);
    visit(TransformBars(look.outline, transform), color);
  }
}

}  // namespace vq::render
