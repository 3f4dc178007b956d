#include "export/svg/svg_path.h"

namespace vq::exports::svg {
namespace {

void AppendPoint(std::string& d, model::OutlinePoint p) {
  d += std::to_string(p.x);
  if (p.y >= 0) d += ' ';  // a minus sign separates on its own
  d += std::to_string(p.y);
}

// Contours in absolute commands; each is closed before the next one starts and at the end.
struct ContourPath {
  std::string d;
  void MoveTo(model::OutlinePoint p) {
    if (!d.empty()) d += 'Z';
    d += 'M';
    AppendPoint(d, p);
  }
  void LineTo(model::OutlinePoint p) {
    d += 'L';
    AppendPoint(d, p);
  }
  void QuadTo(model::OutlinePoint control, model::OutlinePoint p) {
    d += 'Q';
    AppendPoint(d, control);
    d += ' ';
    AppendPoint(d, p);
  }
};

// A bar's sides are level and upright, each written by the one coordinate it changes; the
// side back to the start closes the bar.
struct BarPath {
  std::string d;
  model::OutlinePoint start, pen;
  void MoveTo(model::OutlinePoint p) {
    d += 'M';
    AppendPoint(d, p);
    start = pen = p;
  }
  void LineTo(model::OutlinePoint p) {
    if (p == start && pen != start) {
      d += 'Z';
    } else if (p.y == pen.y) {
      d += 'H' + std::to_string(p.x);
    } else {
      d += 'V' + std::to_string(p.y);
    }
    pen = p;
  }
};

}  // namespace

std::string ContourPathData(const model::GlyphOutline& outline) {
  ContourPath path;
  model::WalkContours(outline, path);
  if (!path.d.empty()) path.d += 'Z';
  return path.d;
}

std::string BarPathData(const model::GlyphOutline& outline) {
  BarPath path;
  model::WalkBars(outline, path);
  return path.d;
}

}  // namespace vq::exports::svg
