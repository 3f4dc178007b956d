/*
 * Builds picture-space paths. Each adder appends an element tag and its points to parallel arrays,
 * and Bounds boxes those points. TransformContours and TransformBars walk a glyph outline through
 * a sink that maps each outline point through an affine transform into the path.
 */
#include "render/path.h"

#include <algorithm>
#include <limits>

namespace vq::render {

void Path::MoveTo(Point p) {
  elements.push_back(Element::MoveTo);
  points.push_back(p);
}

void Path::LineTo(Point p) {
  elements.push_back(Element::LineTo);
  points.push_back(p);
}

void Path::QuadTo(Point control, Point to) {
  elements.push_back(Element::QuadTo);
  // A curve adds two points for one element, so the point count exceeds the element count and
  // readers must step through points by element.
  points.push_back(control);
  points.push_back(to);
}

Box Bounds(const Path& path) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The box starts inverted, so an empty path gives left +inf and right -inf, a box that overlaps
  // nothing.
  Box box{kInf, kInf, -kInf, -kInf};
  for (const Point& p : path.points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

namespace {

// Builds a path from outline units through a transform.
struct TransformingSink {
  Path& path;
  const model::Affine& transform;

  Point At(model::OutlinePoint p) const {
    // Integer outline units become doubles before the transform.
    return transform.Apply({static_cast<double>(p.x), static_cast<double>(p.y)});
  }
  void MoveTo(model::OutlinePoint p) { path.MoveTo(At(p)); }
  void LineTo(model::OutlinePoint p) { path.LineTo(At(p)); }
  void QuadTo(model::OutlinePoint control, model::OutlinePoint p) {
    path.QuadTo(At(control), At(p));
  }
};

}  // namespace

Path TransformContours(const model::GlyphOutline& outline, const model::Affine& transform) {
  Path path;
  // Reserved to the outline's counts, so the walk's appends need few reallocations.
  path.elements.reserve(outline.elements.size());
  path.points.reserve(outline.points.size());
  TransformingSink sink{path, transform};
  model::WalkContours(outline, sink);
  return path;
}

Path TransformBars(const model::GlyphOutline& outline, const model::Affine& transform) {
  Path path;
  TransformingSink sink{path, transform};
  model::WalkBars(outline, sink);
  return path;
}

}  // namespace vq::render
