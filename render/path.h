#pragma once
// Outlines in the pixels of a picture, ready for the rasteriser.

#include "fonts/glyph_outline.h"
#include "model/affine.h"

#include <vector>

namespace vq::render {

using Point = model::Affine::Point;

/// Closed contours of lines and quadratic curves in picture pixels (y downward), built like a
/// glyph outline: MoveTo and LineTo take one point, QuadTo two (control, then anchor).
struct Path {
  using Element = model::GlyphOutline::Element;
  std::vector<Element> elements;
  std::vector<Point> points;

  void MoveTo(Point p);
  void LineTo(Point p);
  void QuadTo(Point control, Point to);
  bool empty() const { return elements.empty(); }
};

/// A rectangle of the picture plane, left <= x <= right, top <= y <= bottom.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  bool Overlaps(const Box& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
};

/// The box around every point of a path, control points included (so it holds the curves).
Box Bounds(const Path& path);

/// A glyph's contours under a transform from outline units.
Path TransformContours(const model::GlyphOutline& outline, const model::Affine& transform);

/// A glyph's underline bars under a transform from outline units.
Path TransformBars(const model::GlyphOutline& outline, const model::Affine& transform);

}  // namespace vq::render
