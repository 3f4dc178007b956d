#pragma once
// A glyph's outline as plain data: what a character's shape draws, whichever font made it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq::model {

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

/// Hands an outline's contours to `sink` element by element: sink.MoveTo(point),
/// sink.LineTo(point), sink.QuadTo(control, point). Any outline of parallel `elements` and
/// `points` in GlyphOutline's layout will do, whatever its point type.
template <typename Outline, typename Sink>
void WalkContours(const Outline& outline, Sink& sink) {
  using Element = GlyphOutline::Element;
  std::size_t at = 0;
  for (Element element : outline.elements) {
    switch (element) {
      case Element::MoveTo:
        sink.MoveTo(outline.points[at]);
        at += 1;
        break;
      case Element::LineTo:
        sink.LineTo(outline.points[at]);
        at += 1;
        break;
      case Element::QuadTo:
        sink.QuadTo(outline.points[at], outline.points[at + 1]);
        at += 2;
        break;
    }
  }
}

/// Hands the bars to `sink` as closed contours of lines, each clockwise on screen (the bar on
/// the right of its edges): from the top-left corner to the top-right, the bottom-right, the
/// bottom-left and back.
template <typename Sink>
void WalkBars(const GlyphOutline& outline, Sink& sink) {
  for (const GlyphOutline::Bar& bar : outline.bars) {
    sink.MoveTo(OutlinePoint{bar.left, bar.top});
    sink.LineTo(OutlinePoint{bar.right, bar.top});
    sink.LineTo(OutlinePoint{bar.right, bar.bottom});
    sink.LineTo(OutlinePoint{bar.left, bar.bottom});
    sink.LineTo(OutlinePoint{bar.left, bar.top});
  }
}

}  // namespace vq::model
