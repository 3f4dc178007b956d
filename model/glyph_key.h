#pragma once
// Which glyph a library shape shows, and its outline.

#include "fonts/glyph_outline.h"
#include "model/units.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace model {

/// What makes two characters look the same: equal keys share one shape.
struct GlyphKey {
  std::string family;
  uint8_t code = 0;  // Windows-1252, when text is empty
  std::string text;  // a unit of UTF-8 text to shape, or empty
  Rgba color;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  auto operator<=>(const GlyphKey&) const = default;
};

/// A hash of every field that tells two keys apart.
struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& key) const;
};

/// Pixels per em of the shapes: 48 points at 96 pixels per inch.
inline constexpr int kShapePixelsPerEm = 64;

/// The outline of a character or unit of text at 48 points, origin at the top-left of its cell, or
/// nothing for a character that draws nothing (a space). Throws std::runtime_error when the font
/// cannot be loaded or cannot draw it.
std::optional<fonts::GlyphOutline> LoadGlyph(const GlyphKey& key);

}  // namespace model
