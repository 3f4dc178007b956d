#pragma once
// Character shapes: glyph outlines as filled SWF shapes.

#include "fonts/glyph_outline.h"
#include "swf/tags.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace swf {

/// What makes two characters look the same: equal keys share one shape definition.
struct GlyphKey {
  std::string family;
  uint8_t code = 0;  // Windows-1252
  Rgba color;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  auto operator<=>(const GlyphKey&) const = default;
};

/// Pixels per em of the shapes: 48 points at 96 pixels per inch.
inline constexpr int kShapePixelsPerEm = 64;

/// The outline of a character at 48 points, origin at the top-left of its cell, or nothing
/// for a character that draws nothing (a space).
std::optional<fonts::GlyphOutline> LoadGlyph(const GlyphKey& key);

/// A factor applied to the outline's coordinates before they are rounded to twips.
struct ShapeScale {
  double x = 1.0;
  double y = 1.0;
};

/// The shape of an outline filled with one colour, with id 0 (the movie numbers it), or
/// nothing for an outline without contours or bars.
std::optional<DefineShape> ShapeFromOutline(const fonts::GlyphOutline& outline, Rgba color,
                                            ShapeScale scale = {});

}  // namespace swf
