/*
 * Loads the outline a glyph key names through the fonts library; an empty outline, such as a
 * space's, comes back as nullopt.
 */
#include "model/glyph_key.h"

#include "fonts/cp1252.h"

#include <string>

namespace model {

std::optional<fonts::GlyphOutline> LoadGlyph(const GlyphKey& key) {
  const fonts::GlyphStyle style{std::string(key.family), key.bold, key.italic, key.underline,
                                key.strikeout};
  // Empty text means a single Windows-1252 code, converted to Unicode first; otherwise the text is
  // shaped as one unit.
  fonts::GlyphOutline outline =
      key.text.empty()
          ? fonts::LoadGlyphOutline(style, fonts::Cp1252ToUnicode(key.code), kShapePixelsPerEm)
          : fonts::LoadUnitOutline(style, key.text, kShapePixelsPerEm);
  if (outline.empty()) return std::nullopt;
  return outline;
}

}  // namespace model
