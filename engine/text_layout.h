#pragma once
// The text laid out in centred lines: what the glyph pass leaves for the effects.

#include <cstdint>
#include <vector>

namespace vq::engine {

/// Where one line of a text of several lines starts: its first character, and its top-left
/// corner relative to the first line's.
struct TextLine {
  int32_t firstChar = 0;
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const TextLine&) const = default;
};

/// A box behind a line: its character's id and the top-left corner it stands at in the movie.
struct LineBox {
  int32_t id = 0;
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const LineBox&) const = default;
};

/// Per-character shapes and widths, and the top-left corner of the first line.
struct TextLayout {
  int32_t charCount = 0;
  std::vector<int32_t> shapeIds;    // the library's id for each character's shape
  std::vector<int32_t> charWidths;  // pixels, each character measured on its own
  double shapeScale = 0.0;          // font size / 48: the library draws shapes at 48 points
  int32_t originX = 0;
  int32_t originY = 0;
  // The characters in the order they are read: element k is the index of the character read
  // k-th. The characters stand line by line, top first, each line in visual order, so a
  // right-to-left run is read from its right end; empty when every line reads left to right.
  std::vector<int32_t> readingOrder;
  // Every line, top first, when there are several; empty for a text of one line, which
  // stands at the origin. A character belongs to the last line that starts at or before it.
  std::vector<TextLine> lines;
  // The boxes behind the lines, when the style asks for them; made before every glyph, so
  // they stand under all of them.
  std::vector<LineBox> boxes;
};

}  // namespace vq::engine
