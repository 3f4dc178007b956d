#pragma once
// The glyphs a movie's calls name, drawn from the fonts.

#include "model/glyph_key.h"

#include <optional>

namespace vq::calls {

/// Pixels per em of the shapes: 48 points at 96 pixels per inch.
inline constexpr int kShapePixelsPerEm = 64;

/// The band a gradient of a glyph in this font spans: its cell, from the top (0) to the font's
/// ascent plus descent below it, at 48 points; so the letters of a line share one band.
/// Throws std::runtime_error when the font cannot be loaded.
void SpanCell(model::Gradient& gradient, const model::GlyphKey& key);

/// The outline of a character or unit of text at 48 points, origin at the top-left of its cell,
/// or nothing for a character that draws nothing (a space): the model's GlyphLoader. Throws
/// std::runtime_error when the font cannot be loaded or cannot draw it.
std::optional<model::GlyphOutline> LoadGlyph(const model::GlyphKey& key);

}  // namespace vq::calls
