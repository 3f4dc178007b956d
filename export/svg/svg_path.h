#pragma once
// Glyph outlines as SVG path data, in the outline's own unit (1/64 pixel).

#include "fonts/glyph_outline.h"

#include <string>

namespace vq::exports::svg {

/// The contours as path data ("M0 0L64 0Q..Z"), to be filled with the even-odd rule as the
/// player fills a glyph's edges; empty when there are none.
std::string ContourPathData(const model::GlyphOutline& outline);

/// The underline bars as path data: their own fill, drawn over the contours, not cut out of
/// them; empty when there are none.
std::string BarPathData(const model::GlyphOutline& outline);

}  // namespace vq::exports::svg
