#pragma once
// A glyph's outline as plain data: what a character's shape draws, whichever font made it.

#include <cstdint>
#include <vector>

namespace model {

/// A point in 1/64 pixel (26.6 fixed-point, as fonts give it), x to the right, y downward.
struct OutlinePoint {
  long x = 0;
  long y = 0;
  bool operator==(const OutlinePoint&) const = default;
};

/// Closed contours of lines and quadratic curves. MoveTo and LineTo take one point, QuadTo two
/// (control, then anchor). Every contour ends back at its start.
struct GlyphOutline {
  enum class Element : uint8_t { MoveTo, LineTo, QuadTo };
  std::vector<Element> elements;
  std::vector<OutlinePoint> points;
  /// The glyph's contours run clockwise on screen around filled areas (TrueType's rule read
  /// with y downward is the reverse, so this is false for TrueType fonts).
  bool clockwise = false;
  /// The underline and strike-out bars, when asked for: rectangles (left, top) to (right,
  /// bottom) that are not part of the contours above.
  struct Bar {
    long left = 0, top = 0, right = 0, bottom = 0;
  };
  std::vector<Bar> bars;

  bool empty() const { return elements.empty() && bars.empty(); }
};

}  // namespace model
