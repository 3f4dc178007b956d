#include "engine/glyphs.h"

#include "fonts/text_metrics.h"
#include "libvelloranflash/velloranflash_layouts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vq::engine {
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

// makeShape's arguments for one unit: its Windows-1252 code and the glyph parameters, or the
// code FLASH_CODE_UNIT_TEXT and the glyph parameters followed by the unit's text (its length,
// then its bytes).
struct ShapeCall {
  int32_t code = FLASH_CODE_UNIT_TEXT;
  int32_t count = 0;
  std::vector<int32_t> withText;
};

ShapeCall ShapeCallFor(const fonts::MeasuredUnit& unit, const GlyphParams& params, int32_t count) {
  if (unit.code >= 0) return {unit.code, count, {}};
  ShapeCall call;
  call.withText.assign(params.begin(), params.begin() + FLASH_GLYPH_TEXT_LENGTH);
  call.withText.push_back(static_cast<int32_t>(unit.text.size()));
  for (unsigned char byte : unit.text) call.withText.push_back(byte);
  call.count = static_cast<int32_t>(call.withText.size() + 1);
  return call;
}

// The measured units' widths, and the line centred in the movie; an empty line changes
// nothing.
void PlaceLine(const fonts::MeasuredLine& line, int32_t width, int32_t height, TextLayout& layout) {
  if (line.units.empty()) return;
  layout.charWidths.resize(line.units.size());
  for (size_t i = 0; i < line.units.size(); ++i) layout.charWidths[i] = line.unit(i).width;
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

void MakeGlyphShapes(movielib::MovieLibrary& library, const std::string& movieText,
                     const TextFont& font, int32_t width, int32_t height, TextLayout& layout) {
  const fonts::MeasuredLine line = fonts::MeasureLine(StyleOf(font), movieText);
  layout.charCount = static_cast<int32_t>(line.units.size());
  layout.shapeIds.assign(line.units.size(), 0);
  layout.charWidths.assign(line.units.size(), 0);
  const GlyphParams params = MakeGlyphParams(width, height, font);
  // Each different unit's arguments are made once; every unit on the line makes its call.
  std::vector<ShapeCall> calls;
  calls.reserve(line.distinctUnits.size());
  for (const fonts::MeasuredUnit& unit : line.distinctUnits) {
    calls.push_back(ShapeCallFor(unit, params, GlyphParamCount(font)));
  }
  for (size_t i = 0; i < line.units.size(); ++i) {
    const ShapeCall& call = calls[static_cast<size_t>(line.units[i])];
    const int32_t* args = call.withText.empty() ? params.data() : call.withText.data();
    layout.shapeIds[i] = library.makeShape(font.name, call.code, call.count, args);
  }
  layout.shapeScale = font.size / 48.0;
  layout.readingOrder = line.readingOrder;
  PlaceLine(line, width, height, layout);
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

}  // namespace vq::engine
