#pragma once
// A styled glyph's definitions: the glyph's paths once, and the shadow, outline and fill that
// draw them, in that order, so that every character of the shape shows it by one <use>. The
// character's colours reach each part by inheritance: the fill (a colour, or a gradient by
// reference) by `fill`, the outline by `stroke`, the shadow by `color`.

#include "model/movie.h"

#include <string>

namespace vq::exports::svg {

/// The definitions of shape `index` (its paths as "g<index>", the glyph as "s<index>", its
/// blur as "f<index>"), each a line. The gradient is left to GradientDefinition.
std::string StyledShapeDefinitions(size_t index, const model::Shape& shape);

/// The shape's gradient with its stops in the colours given, as `id`.
std::string GradientDefinition(const std::string& id, const model::Gradient& gradient,
                               model::Rgb top, model::Rgb bottom);

}  // namespace vq::exports::svg
