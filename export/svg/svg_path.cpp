#include "export/svg/svg_path.h"

namespace exports::svg {
namespace {

void AppendPoint(std::string& d, model::OutlinePoint p) {
  d += std::to_string(p.x);
  if (p.y >= 0) d += ' ';  // a minus sign separates on its own
  d += std::to_string(p.y);
}

}  // namespace

std::string ContourPathData(const model::GlyphOutline& outline) {
  using Element = model::GlyphOutline::Element;
  std::string d;
  size_t at = 0;
  for (Element element : outline.elements) {
    switch (element) {
      case Element::MoveTo:
        if (!d.empty()) d += 'Z';
        d += 'M';
        AppendPoint(d, outline.points[at++]);
        break;
      case Element::LineTo:
        d += 'L';
        AppendPoint(d, outline.points[at++]);
        break;
      case Element::QuadTo:
        d += 'Q';
        AppendPoint(d, outline.points[at++]);
        d += ' ';
        AppendPoint(d, outline.points[at++]);
        break;
    }
  }
  if (!d.empty()) d += 'Z';
  return d;
}

std::string BarPathData(const model::GlyphOutline& outline) {
  std::string d;
  for (const auto& bar : outline.bars) {
    d += 'M';
    AppendPoint(d, {bar.left, bar.top});
    d += 'H' + std::to_string(bar.right) + 'V' + std::to_string(bar.bottom) + 'H' +
         std::to_string(bar.left) + 'Z';
  }
  return d;
}

}  // namespace exports::svg
