#include "fonts/glyph_outline.h"

#include "fonts/face.h"
#include "fonts/shaping.h"

#include FT_OUTLINE_H          // FT_Outline_Decompose, FT_Outline_Get_Orientation
#include FT_TRUETYPE_TABLES_H  // TT_OS2: the font's own strike-out position and size

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vq::fonts {

using model::GlyphOutline;
using model::OutlinePoint;

namespace {

// Cubic curves are split until one quadratic stays within 1/20 pixel of them (in 1/64 pixel).
constexpr double kCubicTolerance = 64.0 / 20.0;
constexpr int kMaxCubicSplits = 16;

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
Vec Mid(Vec a, Vec b) { return 0.5 * (a + b); }

void AppendQuad(GlyphOutline& out, Vec control, Vec to) {
  out.elements.push_back(GlyphOutline::Element::QuadTo);
  out.points.push_back({std::lround(control.x), std::lround(control.y)});
  out.points.push_back({std::lround(to.x), std::lround(to.y)});
}

// The quadratic through the cubic's ends with the control point (3(c1 + c2) - p0 - p3) / 4
// differs from it by at most sqrt(3) / 36 of |p3 - 3 c2 + 3 c1 - p0|.
void AppendCubicSplit(GlyphOutline& out, Vec p0, Vec c1, Vec c2, Vec p3, int depth) {
  const Vec d = p3 - 3.0 * c2 + 3.0 * c1 - p0;
  const double error = std::sqrt(3.0) / 36.0 * std::hypot(d.x, d.y);
  if (error <= kCubicTolerance || depth >= kMaxCubicSplits) {
    AppendQuad(out, 0.25 * (3.0 * (c1 + c2) - p0 - p3), p3);
    return;
  }
  const Vec p01 = Mid(p0, c1), p12 = Mid(c1, c2), p23 = Mid(c2, p3);
  const Vec p012 = Mid(p01, p12), p123 = Mid(p12, p23);
  const Vec middle = Mid(p012, p123);
  AppendCubicSplit(out, p0, p01, p012, middle, depth + 1);
  AppendCubicSplit(out, middle, p123, p23, p3, depth + 1);
}

Vec ToVec(OutlinePoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// Collects the decomposed outline, turning y upward about the baseline into y downward about
// the top of the cell, with the glyph's origin moved to (originX, originY) on the baseline.
class OutlineBuilder {
 public:
  OutlineBuilder(GlyphOutline& out, long baseline, long originX = 0, long originY = 0)
      : out_(out), originX_(originX), originY_(baseline - originY) {}

  void MoveTo(const FT_Vector* to) { Add(GlyphOutline::Element::MoveTo, Point(to)); }
  void LineTo(const FT_Vector* to) { Add(GlyphOutline::Element::LineTo, Point(to)); }
  void QuadTo(const FT_Vector* control, const FT_Vector* to) {
    AppendQuad(out_, ToVec(Point(control)), ToVec(Point(to)));
    pen_ = Point(to);
  }
  void CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to) {
    AppendCubic(out_, pen_, Point(control1), Point(control2), Point(to));
    pen_ = Point(to);
  }

 private:
  OutlinePoint Point(const FT_Vector* v) const { return {originX_ + v->x, originY_ - v->y}; }

  void Add(GlyphOutline::Element element, OutlinePoint point) {
    out_.elements.push_back(element);
    out_.points.push_back(point);
    pen_ = point;
  }

  GlyphOutline& out_;
  long originX_;
  long originY_;
  OutlinePoint pen_;
};

int OnMoveTo(const FT_Vector* to, void* user) {
  static_cast<OutlineBuilder*>(user)->MoveTo(to);
  return 0;
}
int OnLineTo(const FT_Vector* to, void* user) {
  static_cast<OutlineBuilder*>(user)->LineTo(to);
  return 0;
}
int OnConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<OutlineBuilder*>(user)->QuadTo(control, to);
  return 0;
}
int OnCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
              void* user) {
  static_cast<OutlineBuilder*>(user)->CubicTo(control1, control2, to);
  return 0;
}

long FontUnitsTo64(long units, int ppem, int unitsPerEm) {
  return std::lround(static_cast<double>(units) * ppem * 64.0 / unitsPerEm);
}

// The underline as the font places it: its position is the centre of the stroke.
GlyphOutline::Bar UnderlineBar(FT_Face face, int ppem, long baseline, long advance) {
  const int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  long thickness = FontUnitsTo64(face->underline_thickness, ppem, unitsPerEm);
  long position = FontUnitsTo64(face->underline_position, ppem, unitsPerEm);
  if (face->underline_thickness <= 0) {
    thickness = ppem * 64L / 14;
    position = -ppem * 64L / 10;
  }
  thickness = std::max(thickness, 64L);
  const long top = baseline - position - thickness / 2;
  return {0, top, advance, top + thickness};
}

// Appends the outline in the glyph slot, if it has one, through builder.
void AppendSlot(GlyphOutline& outline, FT_GlyphSlot slot, OutlineBuilder& builder) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) return;
  FT_Outline_Funcs funcs{};
  funcs.move_to = OnMoveTo;
  funcs.line_to = OnLineTo;
  funcs.conic_to = OnConicTo;
  funcs.cubic_to = OnCubicTo;
  if (FT_Outline_Decompose(&slot->outline, &funcs, &builder) != 0) {
    throw std::runtime_error("the font cannot draw glyph " + std::to_string(slot->glyph_index));
  }
  outline.clockwise = FT_Outline_Get_Orientation(&slot->outline) == FT_ORIENTATION_POSTSCRIPT;
}

// The strike-out bar as the font places it: its position is the top of the stroke above the
// baseline. A font without the figures gets the underline's thickness at a quarter of the em
// above the baseline, through the middle of the lowercase letters.
GlyphOutline::Bar StrikeoutBar(FT_Face face, int ppem, long baseline, long advance) {
  const int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  long thickness = 0;
  long position = 0;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    thickness = FontUnitsTo64(os2->yStrikeoutSize, ppem, unitsPerEm);
    position = FontUnitsTo64(os2->yStrikeoutPosition, ppem, unitsPerEm);
  } else {
    const GlyphOutline::Bar underline = UnderlineBar(face, ppem, baseline, advance);
    thickness = underline.bottom - underline.top;
    position = ppem * 64L / 4 + thickness / 2;
  }
  thickness = std::max(thickness, 64L);
  const long top = baseline - position;
  return {0, top, advance, top + thickness};
}

}  // namespace

void AppendCubic(GlyphOutline& outline, OutlinePoint from, OutlinePoint control1,
                 OutlinePoint control2, OutlinePoint to) {
  AppendCubicSplit(outline, ToVec(from), ToVec(control1), ToVec(control2), ToVec(to), 0);
}

GlyphOutline LoadGlyphOutline(const GlyphStyle& style, char32_t character, int ppem) {
  const Face& face = Face::Get(style.family, style.bold, style.italic);
  face.LoadChar(character, ppem, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
  const FT_GlyphSlot slot = face.handle()->glyph;
  const long baseline = face.Vertical(ppem).ascent * 64L;

  GlyphOutline outline;
  OutlineBuilder builder(outline, baseline);
  AppendSlot(outline, slot, builder);
  if (style.underline) {
    outline.bars.push_back(UnderlineBar(face.handle(), ppem, baseline, slot->advance.x));
  }
  if (style.strikeout) {
    outline.bars.push_back(StrikeoutBar(face.handle(), ppem, baseline, slot->advance.x));
  }
  return outline;
}

GlyphOutline LoadUnitOutline(const GlyphStyle& style, std::string_view unit, int ppem) {
  constexpr FT_Int32 kFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
  const Face& chosen = Face::Get(style.family, style.bold, style.italic);
  // Every unit stands on the chosen font's baseline, whichever font draws it.
  const long baseline = chosen.Vertical(ppem).ascent * 64L;
  const ShapedUnit shaped = ShapeUnit(style.family, style.bold, style.italic, unit, ppem, kFlags);

  GlyphOutline outline;
  for (const ShapedGlyph& glyph : shaped.glyphs) {
    shaped.face->LoadGlyph(glyph.index, ppem, kFlags);
    OutlineBuilder builder(outline, baseline, glyph.x, glyph.y);
    AppendSlot(outline, shaped.face->handle()->glyph, builder);
  }
  if (style.underline) {
    outline.bars.push_back(UnderlineBar(chosen.handle(), ppem, baseline, shaped.advance));
  }
  if (style.strikeout) {
    outline.bars.push_back(StrikeoutBar(chosen.handle(), ppem, baseline, shaped.advance));
  }
  return outline;
}

}  // namespace vq::fonts
