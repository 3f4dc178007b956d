#pragma once
// Which glyph a character shows: what a movie's shapes are made from.

#include "model/glyph_style.h"
#include "model/outline.h"
#include "model/units.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace vq::model {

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
  GlyphStyle style;  // a gradient's band is the glyph's cell
};

/// Draws a glyph: its outline at 48 points, origin at the top-left of its cell, or nothing for
/// one that draws nothing (a space). Throws std::runtime_error when it cannot be drawn.
using GlyphLoader = std::function<std::optional<GlyphOutline>(const GlyphKey&)>;

}  // namespace vq::model
