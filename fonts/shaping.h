#pragma once
// Shaping a unit of text with HarfBuzz: the glyphs that draw it and where they stand.

#include "fonts/face.h"

#include <string>
#include <string_view>
#include <vector>

namespace vq::fonts {

/// One shaped glyph: its index in the face and its origin, in 1/64 pixel from the unit's
/// origin on the baseline (x to the right, y upward).
struct ShapedGlyph {
  unsigned index = 0;
  long x = 0;
  long y = 0;
};

/// A unit of text shaped in the face that draws it (the chosen font or a fallback).
struct ShapedUnit {
  const Face* face = nullptr;
  std::vector<ShapedGlyph> glyphs;  // left to right
  long advance = 0;                 // 1/64 pixel
};

/// Shapes a unit of UTF-8 text (one grapheme cluster or one word of a joining script) at ppem
/// with glyphs loaded by loadFlags. Its direction and script are the text's own; ligatures that
/// would merge letters of Latin, Greek or Cyrillic are off.
ShapedUnit ShapeUnit(const std::string& family, bool bold, bool italic, std::string_view unit,
                     int ppem, FT_Int32 loadFlags);

}  // namespace vq::fonts
