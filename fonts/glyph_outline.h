#pragma once
// Glyph outlines for vector shapes: a character's contours at a pixel size, unhinted, with the
// origin at the top-left of its character cell.

#include "model/outline.h"

#include <string>
#include <string_view>
#include <vector>

namespace vq::fonts {

/// Appends a cubic curve from the point `from` (the outline's pen) as quadratic curves that
/// stay within 1/20 pixel of it.
void AppendCubic(model::GlyphOutline& outline, model::OutlinePoint from,
                 model::OutlinePoint control1, model::OutlinePoint control2,
                 model::OutlinePoint to);

/// What to draw: a family and style as the font dialog names them, and a Unicode character.
struct GlyphStyle {
  std::string family;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

/// The outline of a character at ppem pixels per em. The baseline lies one ascent (the
/// measurement's ascent at that size) below the top of the cell. Cubic curves come as
/// quadratic ones within 1/20 pixel. Throws std::runtime_error if the font cannot draw it.
model::GlyphOutline LoadGlyphOutline(const GlyphStyle& style, char32_t character, int ppem);

/// The outline of a unit of UTF-8 text (a grapheme cluster, or a word of a joining script) at
/// ppem pixels per em, shaped in the font that draws it (the chosen one or a fallback) and
/// standing on the chosen font's baseline, one ascent below the top of the cell.
model::GlyphOutline LoadUnitOutline(const GlyphStyle& style, std::string_view unit, int ppem);

}  // namespace vq::fonts
