#pragma once
// The text laid out on one centred line: what the glyph pass leaves for the effects.

#include <cstdint>
#include <vector>

namespace vq::engine {

/// Per-character shapes and widths, and the top-left corner of the centred line.
struct TextLayout {
  int32_t charCount = 0;
  std::vector<int32_t> shapeIds;    // the library's id for each character's shape
  std::vector<int32_t> charWidths;  // pixels, each character measured on its own
  double shapeScale = 0.0;          // font size / 48: the library draws shapes at 48 points
  int32_t originX = 0;
  int32_t originY = 0;
  // The characters in the order they are read: element k is the index of the character read
  // k-th. The characters stand in visual order, so a right-to-left run is read from its right
  // end; empty when the whole line reads left to right.
  std::vector<int32_t> readingOrder;
};

}  // namespace vq::engine
