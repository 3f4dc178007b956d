#include "render/clip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq::render {
namespace {

// A line (control unused) or a quadratic curve from `from` to `to`.
struct Segment {
  Point from, control, to;
  bool curve = false;

  Point At(double t) const {
    if (!curve) return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    const double u = 1 - t;
    return {u * u * from.x + 2 * t * u * control.x + t * t * to.x,
            u * u * from.y + 2 * t * u * control.y + t * t * to.y};
  }

  // The control point of the part from t0 to t1 (the curve's blossom at t0, t1).
  Point ControlBetween(double t0, double t1) const {
    const double a = (1 - t0) * (1 - t1), b = t0 * (1 - t1) + t1 * (1 - t0), c = t0 * t1;
    return {a * from.x + b * control.x + c * to.x, a * from.y + b * control.y + c * to.y};
  }
};

// Parameters in (0, 1) where one coordinate (ends p0, p1, control c) equals `value`.
void AddCrossings(double p0, double c, double p1, bool curve, double value,
                  std::vector<double>& ts) {
  auto add = [&ts](double t) {
    if (t > 0 && t < 1) ts.push_back(t);
  };
  if (!curve) {
    if (p1 != p0) add((value - p0) / (p1 - p0));
    return;
  }
  // (p0 - 2c + p1) t^2 + 2 (c - p0) t + (p0 - value) = 0
  const double a = p0 - 2 * c + p1, b = 2 * (c - p0), k = p0 - value;
  if (std::abs(a) < 1e-12 * (std::abs(b) + std::abs(k) + 1)) {
    if (b != 0) add(-k / b);
    return;
  }
  const double discriminant = b * b - 4 * a * k;
  if (discriminant < 0) return;
  const double root = std::sqrt(discriminant);
  // The numerically stable pair of roots.
  const double q = -0.5 * (b + std::copysign(root, b));
  add(q / a);
  if (q != 0) add(k / q);
}

class Clipper {
 public:
  Clipper(const Box& box, double controlMargin)
      : box_(box),
        controlBox_{box.left - controlMargin, box.top - controlMargin, box.right + controlMargin,
                    box.bottom + controlMargin} {}

  void MoveTo(Point p) {
    pen_ = p;
    out_.MoveTo(Clamp(p));
  }
  void LineTo(Point p) { Add({pen_, {}, p, false}); }
  void QuadTo(Point control, Point p) { Add({pen_, control, p, true}); }
  Path Take() { return std::move(out_); }

 private:
  void Add(const Segment& segment) {
    std::vector<double> ts{0.0, 1.0};
    for (double x : {box_.left, box_.right}) {
      AddCrossings(segment.from.x, segment.control.x, segment.to.x, segment.curve, x, ts);
    }
    for (double y : {box_.top, box_.bottom}) {
      AddCrossings(segment.from.y, segment.control.y, segment.to.y, segment.curve, y, ts);
    }
    std::sort(ts.begin(), ts.end());
    // Between two crossings a piece lies wholly inside the box or wholly in one region
    // outside it, where holding it to the box maps it onto an edge or a corner.
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
      const double t0 = ts[i], t1 = ts[i + 1];
      if (t1 <= t0) continue;
      const Point end = t1 == 1.0 ? segment.to : segment.At(t1);
      if (segment.curve && box_.Contains(segment.At(0.5 * (t0 + t1)))) {
        AddCurvePiece(segment.At(t0), segment.ControlBetween(t0, t1), end);
      } else {
        out_.LineTo(Clamp(end));
      }
    }
    pen_ = segment.to;
  }

  Point Clamp(Point p) const {
    return {std::clamp(p.x, box_.left, box_.right), std::clamp(p.y, box_.top, box_.bottom)};
  }

  // A curve inside the box may still have its control point far out (ends nearly parallel);
  // it is then drawn as short lines.
  void AddCurvePiece(Point from, Point control, Point to) {
    if (controlBox_.Contains(control)) {
      out_.QuadTo(control, Clamp(to));
      return;
    }
    const Segment piece{from, control, to, true};
    const double bend = std::hypot(from.x - 2 * control.x + to.x, from.y - 2 * control.y + to.y);
    const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / 0.4))), 1, 256);
    for (int s = 1; s <= steps; ++s) out_.LineTo(Clamp(piece.At(static_cast<double>(s) / steps)));
  }

  Box box_;
  Box controlBox_;
  Point pen_;
  Path out_;
};

}  // namespace

Path ClipToBox(const Path& path, const Box& box, double controlMargin) {
  Clipper clipper(box, controlMargin);
  model::WalkContours(path, clipper);
  return clipper.Take();
}

}  // namespace vq::render
