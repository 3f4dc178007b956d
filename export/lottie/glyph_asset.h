#pragma once
// A glyph shape as a Lottie precomposition: its outline as Bezier paths, filled with one
// colour or a gradient (in colours that may change at given frames), over its outline's
// stroke and its shadow when it has them, placed so that the clipping rectangle of the layer
// that shows it holds all it draws.

#include "export/lottie/json_writer.h"
#include "export/style_colors.h"
#include "model/movie.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq::exports::lottie {

/// Where the glyph lies in its precomposition: moved right and down by `offset` pixels so
/// that all it draws fits in a width x height rectangle from (0, 0). Throws
/// std::runtime_error for a shape wider or taller than a layer's whole-pixel size can say.
struct GlyphBox {
  double offsetX = 0, offsetY = 0;
  int width = 1, height = 1;
};
GlyphBox GlyphBoxOf(const model::Shape& shape);

/// The parts' colours from a frame on.
struct ColorKey {
  uint32_t frame = 0;
  PartColors colors;
};

/// Writes the asset object {"id":..,"layers":[one shape layer]} lasting `frames` frames. A
/// plain shape's fill is opaque (its layer's opacity says how opaque it stands); a styled
/// one's parts keep their own opacity. The outline's points are written as the quality level
/// (ExportOptions::qualityLevel) writes them (lottie_levels.h).
void WriteGlyphAsset(JsonWriter& json, const std::string& id, const model::Shape& shape,
                     const std::vector<ColorKey>& colors, double frames, int level);

}  // namespace vq::exports::lottie
