#pragma once
// A glyph shape as a Lottie precomposition: its outline as Bezier paths, filled with one
// colour (or a colour that changes at given frames), placed so that the clipping rectangle
// of the layer that shows it holds the whole glyph.

#include "export/lottie/json_writer.h"
#include "fonts/glyph_outline.h"
#include "model/units.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq::exports::lottie {

/// Where the glyph lies in its precomposition: moved right and down by `offset` pixels so
/// that it fits in a width x height rectangle from (0, 0). Throws std::runtime_error for an
/// outline wider or taller than a layer's whole-pixel size can say.
struct GlyphBox {
  double offsetX = 0, offsetY = 0;
  int width = 1, height = 1;
};
GlyphBox GlyphBoxOf(const model::GlyphOutline& outline);

/// The fill colour from a frame on.
struct ColorKey {
  uint32_t frame = 0;
  model::Rgb color;
};

/// Writes the asset object {"id":..,"layers":[one shape layer]} lasting `frames` frames.
void WriteGlyphAsset(JsonWriter& json, const std::string& id, const model::GlyphOutline& outline,
                     const std::vector<ColorKey>& colors, double frames);

}  // namespace vq::exports::lottie
