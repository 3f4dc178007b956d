#include "engine/glyphs.h"

#include "fonts/text_metrics.h"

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
  const int32_t head[15] = {0,
                            0,
                            width,
                            height,
                            3,
                            1,
                            6,
                            static_cast<int32_t>(font.color & 0xFF),
                            static_cast<int32_t>((font.color >> 8) & 0xFF),
                            static_cast<int32_t>((font.color >> 16) & 0xFF),
                            255,
                            10,
                            font.bold ? 1 : 0,
                            font.italic ? 1 : 0,
                            font.underline ? 1 : 0};
  std::copy(std::begin(head), std::end(head), params.begin());
  return params;
}

void MakeGlyphShapes(MovieLibrary& library, const std::string& movieText, const TextFont& font,
                     int32_t width, int32_t height, TextLayout& layout) {
  layout.charCount = static_cast<int32_t>(movieText.size());
  layout.shapeIds.assign(movieText.size(), 0);
  layout.charWidths.assign(movieText.size(), 0);
  const GlyphParams params = MakeGlyphParams(width, height, font);
  // One past the last parameter set: the library reads no further.
  constexpr int32_t kParamCount = 16;
  for (size_t i = 0; i < movieText.size(); ++i) {
    const int32_t code = static_cast<unsigned char>(movieText[i]);
    layout.shapeIds[i] = library.makeShape(font.name, code, kParamCount, params.data());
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
