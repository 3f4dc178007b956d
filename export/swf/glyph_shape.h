#pragma once
// Character shapes: glyph outlines as filled SWF shapes, drawn in their style.

#include "export/swf/tags.h"
#include "model/movie.h"

#include <cstdint>
#include <optional>

namespace vq::exports::swf {

/// A factor applied to the outline's coordinates before they are rounded to twips.
struct ShapeScale {
  double x = 1.0;
  double y = 1.0;
};

/// The SWF shape of a model shape, with id 0 (the movie numbers it), or nothing for an outline
/// without contours or bars. A plain shape is its outline filled with its colour. A styled one
/// draws, each over the one before: the shadow (the outline filled and, with an outline style,
/// stroked in the shadow's colour, moved by its offset; never blurred), the outline style (a
/// line twice its width, centred on the edges, so that the fill over it leaves its outer half),
/// and the fill (flat, or the gradient down its band).
std::optional<DefineShape> ShapeOf(const model::Shape& shape, ShapeScale scale = {});

}  // namespace vq::exports::swf
