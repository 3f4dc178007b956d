#pragma once
// Glyph outlines for vector shapes: a character's contours at a pixel size, unhinted, with the
// origin at the top-left of its character cell.

#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

/// A point in 1/64 pixel (FreeType's 26.6 unit), x to the right, y downward.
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

/// Appends a cubic curve from the point `from` (the outline's pen) as quadratic curves that
/// stay within 1/20 pixel of it.
void AppendCubic(GlyphOutline& outline, OutlinePoint from, OutlinePoint control1,
                 OutlinePoint control2, OutlinePoint to);

/// What to draw: a family and style as the font dialog names them, and a Unicode character.
struct GlyphStyle {
  std::string family;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

/// The outline of a character at ppem pixels per em. The baseline lies one ascent (the
/// measurement's ascent at that size) below the top of the cell. Cubic curves come as
/// quadratic ones within 1/20 pixel. Throws std::runtime_error if the font cannot draw it.
GlyphOutline LoadGlyphOutline(const GlyphStyle& style, char32_t character, int ppem);

}  // namespace fonts
