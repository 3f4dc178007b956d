#include "engine/glyphs.h"

#include "engine/style_calls.h"
#include "engine/text_block.h"
#include "fonts/text_metrics.h"
#include "libvelloranflash/velloranflash_layouts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <vector>

namespace vq::engine {
namespace {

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

// The reading order of a line of the block, its characters counted from firstChar, added
// to the block's; the lines before it read left to right where the block's order is empty.
void AddReadingOrder(const fonts::MeasuredLine& line, int32_t firstChar, TextLayout& layout) {
  if (line.readingOrder.empty() && layout.readingOrder.empty()) return;
  if (layout.readingOrder.empty()) {
    layout.readingOrder.resize(static_cast<size_t>(firstChar));
    std::iota(layout.readingOrder.begin(), layout.readingOrder.end(), 0);
  }
  const auto count = static_cast<int32_t>(line.units.size());
  if (line.readingOrder.empty()) {
    for (int32_t i = 0; i < count; ++i) layout.readingOrder.push_back(firstChar + i);
    return;
  }
  for (const int32_t i : line.readingOrder) layout.readingOrder.push_back(firstChar + i);
}

// The block's lines after one another in the layout: each unit's width, and each line's place
// relative to the first; the first line's corner is the origin. A block without a unit changes
// nothing.
void PlaceBlock(const TextBlock& block, TextLayout& layout) {
  if (layout.charCount == 0) return;
  const BlockLine& first = block.lines.front();
  layout.originX = first.x;
  layout.originY = first.y;
  size_t next = 0;
  for (const BlockLine& line : block.lines) {
    if (block.lines.size() > 1) {
      layout.lines.push_back({static_cast<int32_t>(next),
                              static_cast<int32_t>(int64_t{line.x} - first.x),
                              static_cast<int32_t>(int64_t{line.y} - first.y)});
    }
    for (size_t i = 0; i < line.measured.units.size(); ++i) {
      layout.charWidths[next++] = line.measured.unit(i).width;
    }
  }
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
                     const TextFont& font, int32_t width, int32_t height, TextLayout& layout,
                     const LineOptions& lineOptions, const TextStyle& style) {
  const TextBlock block = LayOutBlock(movieText, font, width, height, lineOptions);
  layout.boxes.clear();
  if (style.box) layout.boxes = MakeLineBoxes(library, block, *style.box);
  if (const auto styleParams = GlyphStyleParamsOf(style, font.size)) {
    library.setGlyphStyle(FLASH_STYLE_PARAM_COUNT, styleParams->data());
  }
  size_t charCount = 0;
  for (const BlockLine& line : block.lines) charCount += line.measured.units.size();
  layout.charCount = static_cast<int32_t>(charCount);
  layout.shapeIds.assign(charCount, 0);
  layout.charWidths.assign(charCount, 0);
  layout.readingOrder.clear();
  layout.lines.clear();
  const GlyphParams params = MakeGlyphParams(width, height, font);
  const int32_t paramCount = GlyphParamCount(font);
  size_t next = 0;
  std::vector<ShapeCall> calls;
  for (const BlockLine& blockLine : block.lines) {
    const fonts::MeasuredLine& line = blockLine.measured;
    AddReadingOrder(line, static_cast<int32_t>(next), layout);
    // Each different unit's arguments are made once; every unit on the line makes its call.
    calls.clear();
    calls.reserve(line.distinctUnits.size());
    for (const fonts::MeasuredUnit& unit : line.distinctUnits) {
      calls.push_back(ShapeCallFor(unit, params, paramCount));
    }
    for (size_t i = 0; i < line.units.size(); ++i) {
      const ShapeCall& call = calls[static_cast<size_t>(line.units[i])];
      const int32_t* args = call.withText.empty() ? params.data() : call.withText.data();
      layout.shapeIds[next++] = library.makeShape(font.name, call.code, call.count, args);
    }
  }
  layout.shapeScale = font.size / 48.0;
  PlaceBlock(block, layout);
}

TextFit MeasureTextFit(const std::string& movieText, const TextFont& font, int32_t width,
                       int32_t height, const LineOptions& lineOptions) {
  TextFit fit{0, 0, width, height};
  if (movieText.empty()) return fit;
  const TextBlock block = LayOutBlock(movieText, font, width, height, lineOptions);
  fit.textWidth = block.width;
  fit.textHeight = block.height;
  return fit;
}

}  // namespace vq::engine
