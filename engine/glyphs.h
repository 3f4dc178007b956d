#pragma once
// Glyph shapes and text metrics: one library shape per character, and the centred line.

#include "engine/line_options.h"
#include "engine/text_font.h"
#include "engine/text_layout.h"
#include "engine/text_style.h"
#include "libvelloranflash/velloranflash_layouts.h"
#include "movielib/movie_library.h"

#include <array>
#include <cstdint>
#include <string>

namespace vq::engine {

/// The integers handed to makeShape with every character, by the positions of
/// libvelloranflash/velloranflash_layouts.h: the first fifteen, and the strike-out after them.
using GlyphParams = std::array<int32_t, 150>;

/// The glyph parameters for a movie size and font.
GlyphParams MakeGlyphParams(int32_t width, int32_t height, const TextFont& font);

/// makeShape's count for a font: 16 (the fifteen positions every call sets), or 17 when the
/// font is struck out and the library is to read the strike-out position too.
int32_t GlyphParamCount(const TextFont& font);

/// Defines one shape per unit of movieText (UTF-8: a grapheme cluster, or a word of a joining
/// script; line by line, top first, each line in visual order), then lays the lines out as
/// lineOptions say and notes the order the units are read in. A unit that is one code-page
/// character of the font is passed by its Windows-1252 code, any other by its text. A style
/// with a box makes each line's box first (layout.boxes, not yet placed); one with a glyph
/// style sets it once before the first glyph. A plain style makes neither call.
void MakeGlyphShapes(movielib::MovieLibrary& library, const std::string& movieText,
                     const TextFont& font, int32_t width, int32_t height, TextLayout& layout,
                     const LineOptions& lineOptions = {}, const TextStyle& style = {});

/// The whole block of lines' extent against the movie's size, as the centring measures it.
struct TextFit {
  int32_t textWidth = 0;
  int32_t textHeight = 0;
  int32_t movieWidth = 0;
  int32_t movieHeight = 0;

  /// A text wider or taller than the movie does not fit: part of it stands outside the stage.
  /// An empty text shows nothing and always fits.
  bool fits() const {
    return (textWidth == 0 && textHeight == 0) ||
           (textWidth <= movieWidth && textHeight <= movieHeight);
  }
};

/// Measures the block of movieText's lines (UTF-8) in font against a movie of width x height
/// pixels: its widest line, and its height from the first line's top to the last's bottom.
TextFit MeasureTextFit(const std::string& movieText, const TextFont& font, int32_t width,
                       int32_t height, const LineOptions& lineOptions = {});

}  // namespace vq::engine
