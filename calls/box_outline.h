#pragma once
// The outline of a box behind a line of text: a rectangle with rounded corners.

#include "model/outline.h"

namespace vq::calls {

/// A width x height rectangle (1/64 pixel) whose top-left corner is the origin, its corners
/// rounded to radius (at most half the shorter side), as one closed contour clockwise on
/// screen: lines along the sides, quadratic curves within 1/20 pixel of each corner's quarter
/// circle. A box without area draws nothing: an empty outline.
model::GlyphOutline RoundedRectangle(long width, long height, long radius);

}  // namespace vq::calls
