#include "render/path.h"

#include <algorithm>
#include <limits>

namespace render {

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
  points.push_back(control);
  points.push_back(to);
}

Box Bounds(const Path& path) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  Box box{kInf, kInf, -kInf, -kInf};
  for (const Point& p : path.points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

Path TransformContours(const model::GlyphOutline& outline, const model::Affine& transform) {
  Path path;
  path.elements = outline.elements;
  path.points.reserve(outline.points.size());
  for (const model::OutlinePoint& p : outline.points) {
    path.points.push_back(transform.Apply({static_cast<double>(p.x), static_cast<double>(p.y)}));
  }
  return path;
}

Path TransformBars(const model::GlyphOutline& outline, const model::Affine& transform) {
  Path path;
  for (const model::GlyphOutline::Bar& bar : outline.bars) {
    const double left = static_cast<double>(bar.left), right = static_cast<double>(bar.right);
    const double top = static_cast<double>(bar.top), bottom = static_cast<double>(bar.bottom);
    path.MoveTo(transform.Apply({left, top}));
    path.LineTo(transform.Apply({right, top}));
    path.LineTo(transform.Apply({right, bottom}));
    path.LineTo(transform.Apply({left, bottom}));
    path.LineTo(transform.Apply({left, top}));
  }
  return path;
}

}  // namespace render
