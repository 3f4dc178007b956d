/*
 * Gives the movie builder its glyph outlines from the fonts and sizes gradient bands to a font's
 * cell, both at kShapePixelsPerEm.
 */
#include "calls/glyph_loading.h"

#include "fonts/cp1252.h"
#include "fonts/face.h"
#include "fonts/glyph_outline.h"

#include <string>

namespace vq::calls {

void SpanCell(model::Gradient& gradient, const model::GlyphKey& key) {
  const fonts::VerticalMetrics cell =
      fonts::Face::Get(std::string(key.family), key.bold, key.italic).Vertical(kShapePixelsPerEm);
  gradient.topY = 0;
  // Widened to long before scaling; times 64 gives shape units of 1/64 pixel.
  gradient.bottomY = (long{cell.ascent} + cell.descent) * 64;
}

std::optional<model::GlyphOutline> LoadGlyph(const model::GlyphKey& key) {
  const fonts::GlyphStyle style{std::string(key.family), key.bold, key.italic, key.underline,
                                key.strikeout};
  model::GlyphOutline outline =
      key.text.empty()
          ? fonts::LoadGlyphOutline(style, fonts::Cp1252ToUnicode(key.code), kShapePixelsPerEm)
          : fonts::LoadUnitOutline(style, key.text, kShapePixelsPerEm);
  if (outline.empty()) return std::nullopt;
  return outline;
}

}  // namespace vq::calls
