#include "calls/box_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq::calls {
namespace {

using model::GlyphOutline;
using model::OutlinePoint;

// A quadratic curve through an arc of angle 2h with its control point where the end tangents
// meet strays at most r ((cos h + 1 / cos h) / 2 - 1) outward, at its middle; each corner's
// quarter circle is cut into as many arcs as keep that within 1/20 pixel.
constexpr double kTolerance = 64.0 / 20.0;

int ArcsPerCorner(double radius) {
  int arcs = 1;
  while (arcs < 64) {
    const double half = std::numbers::pi / 4 / arcs;
    if (radius * ((std::cos(half) + 1 / std::cos(half)) / 2 - 1) <= kTolerance) break;
    arcs *= 2;
  }
  return arcs;
}

class ContourWriter {
 public:
  explicit ContourWriter(GlyphOutline& outline) : outline_(outline) {}

  void Move(double x, double y) {
    outline_.elements.push_back(GlyphOutline::Element::MoveTo);
    Point(x, y);
  }
  // A side of no length (the corners of a square of radius half its side meet) is left out.
  void Line(double x, double y) {
    if (OutlinePoint{std::lround(x), std::lround(y)} == outline_.points.back()) return;
    outline_.elements.push_back(GlyphOutline::Element::LineTo);
    Point(x, y);
  }
  void Quad(double controlX, double controlY, double x, double y) {
    outline_.elements.push_back(GlyphOutline::Element::QuadTo);
    Point(controlX, controlY);
    Point(x, y);
  }

 private:
  void Point(double x, double y) { outline_.points.push_back({std::lround(x), std::lround(y)}); }
  GlyphOutline& outline_;
};

// The corner's quarter circle around (cx, cy) from angle `from` on, a quarter turn clockwise on
// screen (y downward: angles grow clockwise).
void AppendCorner(ContourWriter& writer, double cx, double cy, double radius, double from,
                  int arcs) {
  const double step = std::numbers::pi / 2 / arcs;
  const double reach = radius / std::cos(step / 2);
  for (int i = 0; i < arcs; ++i) {
    const double middle = from + step * (i + 0.5);
    const double end = from + step * (i + 1);
    writer.Quad(cx + reach * std::cos(middle), cy + reach * std::sin(middle),
                cx + radius * std::cos(end), cy + radius * std::sin(end));
  }
}

}  // namespace

GlyphOutline RoundedRectangle(long width, long height, long radius) {
  GlyphOutline outline;
  if (width <= 0 || height <= 0) return outline;
  outline.clockwise = true;
  // A whole radius, so that each corner's curves end on the whole points its sides start at.
  const long whole = std::clamp(radius, 0L, std::min(width, height) / 2);
  const double w = static_cast<double>(width);
  const double h = static_cast<double>(height);
  const double r = static_cast<double>(whole);
  ContourWriter writer(outline);
  writer.Move(r, 0);
  if (whole == 0) {
    writer.Line(w, 0);
    writer.Line(w, h);
    writer.Line(0, h);
    writer.Line(0, 0);
    return outline;
  }
  const int arcs = ArcsPerCorner(r);
  constexpr double kQuarter = std::numbers::pi / 2;
  writer.Line(w - r, 0);
  AppendCorner(writer, w - r, r, r, -kQuarter, arcs);
  writer.Line(w, h - r);
  AppendCorner(writer, w - r, h - r, r, 0, arcs);
  writer.Line(r, h);
  AppendCorner(writer, r, h - r, r, kQuarter, arcs);
  writer.Line(0, r);
  AppendCorner(writer, r, r, r, 2 * kQuarter, arcs);
  return outline;
}

}  // namespace vq::calls
