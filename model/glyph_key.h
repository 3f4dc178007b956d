#pragma once
// Which glyph a library shape shows, and its outline.

#include "fonts/glyph_outline.h"
#include "model/units.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace model {

/// What makes two characters look the same: equal keys share one shape. Its texts are
/// borrowed from whoever names the glyph.
struct GlyphKey {
  std::string_view family;
  uint8_t code = 0;       // Windows-1252, when text is empty
  std::string_view text;  // a unit of UTF-8 text to shape, or empty
  Rgba color;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

/// Pixels per em of the shapes: 48 points at 96 pixels per inch.
inline constexpr int kShapePixelsPerEm = 64;

/// The outline of a character or unit of text at 48 points, origin at the top-left of its cell, or
/// nothing for a character that draws nothing (a space). Throws std::runtime_error when the font
/// cannot be loaded or cannot draw it.
std::optional<fonts::GlyphOutline> LoadGlyph(const GlyphKey& key);

}  // namespace model
