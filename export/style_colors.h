#pragma once
// A styled glyph's colours under a placement's colour transform, as the vector formats show
// them: each part's red, green and blue transformed as the fill's are, and the alpha term
// fading the glyph as a whole, so that the shadow and the outline never show through a fill
// that fades with them (Lottie fades a layer so too).

#include "model/movie.h"

#include <optional>

namespace vq::exports {

/// The red, green and blue each part shows; a part the shape lacks stays black.
struct PartColors {
  model::Rgb fill, outline, shadow, top, bottom;
  bool operator==(const PartColors&) const = default;
};
PartColors PartColorsOf(const model::Shape& shape, const model::ColorTransform& transform);

/// How opaque a styled glyph stands under the transform, 0..255: its alpha term applied to
/// full opacity.
uint8_t FadeOf(const model::ColorTransform& transform);

/// An area of a shape, in its outline's units.
struct DrawnBounds {
  long left = 0, top = 0, right = 0, bottom = 0;
};
/// The glyph with its outline: the outline's points and bars, widened by the outline's width.
/// None for an outline with nothing to draw.
std::optional<DrawnBounds> GlyphBoundsOf(const model::Shape& shape);
/// All the shape draws: the glyph with its outline joined with its shadow's offset copy (the
/// blur left out).
std::optional<DrawnBounds> DrawnBoundsOf(const model::Shape& shape);

}  // namespace vq::exports
