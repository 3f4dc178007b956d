#include "engine/glyphs.h"

#include "fonts/text_metrics.h"
#include "swf/velloranflash_layouts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

fonts::FontStyle StyleOf(const TextFont& font) {
  return {font.name, font.size, font.bold, font.italic};
}

// Where a line of `extent` pixels starts when centred in `size`. Integer division truncates
// toward zero, as the centring wants (-7 / 2 is -3); in 64 bits the difference cannot
// overflow, and its half always fits 32 bits again.
int32_t CentredStart(int32_t size, int32_t extent) {
  return static_cast<int32_t>((int64_t{size} - extent) / 2);
}

}  // namespace

GlyphParams MakeGlyphParams(int32_t width, int32_t height, const TextFont& font) {
  GlyphParams params{};
  params[FLASH_GLYPH_RESERVED_A] = 0;
  params[FLASH_GLYPH_RESERVED_B] = 0;
  params[FLASH_GLYPH_MOVIE_WIDTH] = width;
  params[FLASH_GLYPH_MOVIE_HEIGHT] = height;
  params[FLASH_GLYPH_RESERVED_C] = 3;
  params[FLASH_GLYPH_RESERVED_D] = 1;
  params[FLASH_GLYPH_RESERVED_E] = 6;
  // The colour's bytes as stored, a system colour's reference unresolved.
  params[FLASH_GLYPH_RED] = static_cast<int32_t>(font.color & 0xFF);
  params[FLASH_GLYPH_GREEN] = static_cast<int32_t>((font.color >> 8) & 0xFF);
  params[FLASH_GLYPH_BLUE] = static_cast<int32_t>((font.color >> 16) & 0xFF);
  params[FLASH_GLYPH_ALPHA] = 255;
  params[FLASH_GLYPH_RESERVED_F] = 10;
  params[FLASH_GLYPH_BOLD] = font.bold ? 1 : 0;
  params[FLASH_GLYPH_ITALIC] = font.italic ? 1 : 0;
  params[FLASH_GLYPH_UNDERLINE] = font.underline ? 1 : 0;
  params[FLASH_GLYPH_STRIKEOUT] = font.strikeout ? 1 : 0;
  return params;
}

int32_t GlyphParamCount(const TextFont& font) {
  // One past the last position set, counted from 1: the library reads no further, so a font
  // without strike-out makes the very calls it always made.
  return font.strikeout ? FLASH_GLYPH_STRIKEOUT + 2 : FLASH_GLYPH_PARAM_COUNT + 1;
}

void MakeGlyphShapes(MovieLibrary& library, const std::string& movieText, const TextFont& font,
                     int32_t width, int32_t height, TextLayout& layout) {
  layout.charCount = static_cast<int32_t>(movieText.size());
  layout.shapeIds.assign(movieText.size(), 0);
  layout.charWidths.assign(movieText.size(), 0);
  const GlyphParams params = MakeGlyphParams(width, height, font);
  const int32_t count = GlyphParamCount(font);
  for (size_t i = 0; i < movieText.size(); ++i) {
    const int32_t code = static_cast<unsigned char>(movieText[i]);
    layout.shapeIds[i] = library.makeShape(font.name, code, count, params.data());
  }
  layout.shapeScale = font.size / 48.0;
  MeasureText(movieText, font, width, height, layout);
}

void MeasureText(const std::string& movieText, const TextFont& font, int32_t width, int32_t height,
                 TextLayout& layout) {
  if (movieText.empty()) return;
  const fonts::FontStyle style = StyleOf(font);
  const std::vector<int> widths = fonts::MeasureCharWidths(style, movieText);
  layout.charWidths.assign(widths.begin(), widths.end());
  const fonts::TextExtent whole = fonts::MeasureTextExtent(style, movieText);
  layout.originX = CentredStart(width, whole.width);
  layout.originY = CentredStart(height, whole.height);
}

TextFit MeasureTextFit(const std::string& movieText, const TextFont& font, int32_t width,
                       int32_t height) {
  TextFit fit{0, 0, width, height};
  if (movieText.empty()) return fit;
  const fonts::TextExtent whole = fonts::MeasureTextExtent(StyleOf(font), movieText);
  fit.textWidth = whole.width;
  fit.textHeight = whole.height;
  return fit;
}
