#include "engine/glyphs.h"

#include "fonts/text_metrics.h"
#include "swf/velloranflash_layouts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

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

// makeShape for a unit that the library must shape: the glyph parameters followed by the
// unit's text, in withText (kept from call to call, so that its room is reused).
int32_t MakeUnitTextShape(MovieLibrary& library, const std::string& fontName,
                          const GlyphParams& params, const std::string& text,
                          std::vector<int32_t>& withText) {
  withText.assign(params.begin(), params.begin() + FLASH_GLYPH_TEXT_LENGTH);
  withText.push_back(static_cast<int32_t>(text.size()));
  for (unsigned char byte : text) withText.push_back(byte);
  const auto count = static_cast<int32_t>(withText.size() + 1);
  return library.makeShape(fontName, FLASH_CODE_UNIT_TEXT, count, withText.data());
}

// The measured units' widths, and the line centred in the movie; an empty line changes
// nothing.
void PlaceLine(const fonts::MeasuredLine& line, int32_t width, int32_t height, TextLayout& layout) {
  if (line.units.empty()) return;
  layout.charWidths.clear();
  for (const fonts::MeasuredUnit& unit : line.units) layout.charWidths.push_back(unit.width);
  layout.originX = CentredStart(width, line.extent.width);
  layout.originY = CentredStart(height, line.extent.height);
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
  const fonts::MeasuredLine line = fonts::MeasureLine(StyleOf(font), movieText);
  layout.charCount = static_cast<int32_t>(line.units.size());
  layout.shapeIds.assign(line.units.size(), 0);
  layout.charWidths.assign(line.units.size(), 0);
  const GlyphParams params = MakeGlyphParams(width, height, font);
  const int32_t count = GlyphParamCount(font);
  std::vector<int32_t> withText;
  for (size_t i = 0; i < line.units.size(); ++i) {
    const fonts::MeasuredUnit& unit = line.units[i];
    layout.shapeIds[i] = unit.code >= 0
                             ? library.makeShape(font.name, unit.code, count, params.data())
                             : MakeUnitTextShape(library, font.name, params, unit.text, withText);
  }
  layout.shapeScale = font.size / 48.0;
  layout.readingOrder = line.readingOrder;
  PlaceLine(line, width, height, layout);
}

void MeasureText(const std::string& movieText, const TextFont& font, int32_t width, int32_t height,
                 TextLayout& layout) {
  if (movieText.empty()) return;
  PlaceLine(fonts::MeasureLine(StyleOf(font), movieText), width, height, layout);
}

TextFit MeasureTextFit(const std::string& movieText, const TextFont& font, int32_t width,
                       int32_t height) {
  TextFit fit{0, 0, width, height};
  if (movieText.empty()) return fit;
  const fonts::MeasuredLine line = fonts::MeasureLine(StyleOf(font), movieText);
  fit.textWidth = line.extent.width;
  fit.textHeight = line.extent.height;
  return fit;
}
