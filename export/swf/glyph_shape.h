#pragma once
// Character shapes: glyph outlines as filled SWF shapes.

#include "export/swf/tags.h"
#include "fonts/glyph_outline.h"

#include <cstdint>
#include <optional>

namespace vq::exports::swf {

/// A factor applied to the outline's coordinates before they are rounded to twips.
struct ShapeScale {
  double x = 1.0;
  double y = 1.0;
};

/// The shape of an outline filled with one colour, with id 0 (the movie numbers it), or
/// nothing for an outline without contours or bars.
std::optional<DefineShape> ShapeFromOutline(const model::GlyphOutline& outline, Rgba color,
                                            ShapeScale scale = {});

}  // namespace vq::exports::swf
