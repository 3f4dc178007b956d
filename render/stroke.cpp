/*
 * Turns a glyph outline into the outline of its stroke with FreeType's stroker. Stroker::Stroke
 * resets the one stroker it owns and sets its width. It feeds each contour and bar through
 * StrokerSink, then exports the result into buffers sized from the stroker's counts.
 * FT_Outline_Decompose walks that outline into Collector, which rebuilds a GlyphOutline and
 * replaces each cubic with two quadratics. Check turns any FreeType error into std::runtime_error
 * naming the step that failed.
 */
#include "render/stroke.h"

#include FT_OUTLINE_H  // FT_Outline_Decompose

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace vq::render {
namespace {

void Check(FT_Error error, const char* what) {
  if (error != 0) {
    throw std::runtime_error(std::string("the stroker (FreeType) could not ") + what + " (error " +
                             std::to_string(error) + ")");
  }
}

// Feeds a glyph's contours to the stroker, each as a closed sub-path.
struct StrokerSink {
  FT_Stroker stroker;
  // Whether a sub-path has been begun but not ended. MoveTo and Stroke's final End use it so each
  // begun sub-path is ended exactly once; End with none open does nothing.
  bool open = false;

  static FT_Vector Vector(model::OutlinePoint p) { return {p.x, p.y}; }
  void MoveTo(model::OutlinePoint p) {
    End();
    FT_Vector to = Vector(p);
    // The last argument, false, makes FreeType treat the sub-path as closed.
    Check(FT_Stroker_BeginSubPath(stroker, &to, false), "begin a contour");
    open = true;
  }
  void LineTo(model::OutlinePoint p) {
    FT_Vector to = Vector(p);
    Check(FT_Stroker_LineTo(stroker, &to), "stroke a line");
  }
  void QuadTo(model::OutlinePoint control, model::OutlinePoint p) {
    FT_Vector c = Vector(control), to = Vector(p);
    Check(FT_Stroker_ConicTo(stroker, &c, &to), "stroke a curve");
  }
  void End() {
    if (open) Check(FT_Stroker_EndSubPath(stroker), "close a contour");
    open = false;
  }
};

model::OutlinePoint Point(const FT_Vector* v) { return {v->x, v->y}; }

// The stroke's contours back as a glyph outline. Its round joins come as cubic arcs of at most
// a quarter turn; each half of one is close enough to a quadratic curve (well under a
// hundredth of the radius) to be drawn as one.
struct Collector {
  model::GlyphOutline outline;
  // The last point added: a cubic needs it as its start, because FreeType's callback passes only
  // the controls and the end.
  model::OutlinePoint pen;

  void Add(model::GlyphOutline::Element element, std::initializer_list<model::OutlinePoint> at) {
    outline.elements.push_back(element);
    outline.points.insert(outline.points.end(), at);
    pen = *(at.end() - 1);
  }

  static int MoveTo(const FT_Vector* to, void* user) {
    static_cast<Collector*>(user)->Add(model::GlyphOutline::Element::MoveTo, {Point(to)});
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    static_cast<Collector*>(user)->Add(model::GlyphOutline::Element::LineTo, {Point(to)});
    return 0;
  }
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<Collector*>(user)->Add(model::GlyphOutline::Element::QuadTo,
                                       {Point(control), Point(to)});
    return 0;
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& self = *static_cast<Collector*>(user);
    struct P {
      double x, y;
    };
    const P p0{static_cast<double>(self.pen.x), static_cast<double>(self.pen.y)};
    const P p1{static_cast<double>(c1->x), static_cast<double>(c1->y)};
    const P p2{static_cast<double>(c2->x), static_cast<double>(c2->y)};
    const P p3{static_cast<double>(to->x), static_cast<double>(to->y)};
    auto mid = [](P a, P b) { return P{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    // Split at the middle (de Casteljau), then each half's quadratic control point is where
    // its end tangents meet, approximated as (3 (c1 + c2) - (start + end)) / 4.
    const P a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
    const P ab = mid(a, b), bc = mid(b, c), m = mid(ab, bc);
    auto control = [](P s, P k1, P k2, P e) {
      // For the straight cubic (0,0), (1,0), (2,0), (3,0) this gives (3 * (1 + 2) - 0 - 3) / 4 =
      // 1.5: the midpoint, as a straight line needs.
      return P{(3 * (k1.x + k2.x) - s.x - e.x) / 4, (3 * (k1.y + k2.y) - s.y - e.y) / 4};
    };
    auto round = [](P p) { return model::OutlinePoint{std::lround(p.x), std::lround(p.y)}; };
    self.Add(model::GlyphOutline::Element::QuadTo, {round(control(p0, a, ab, m)), round(m)});
    // The second half ends at `to` itself, unrounded, so the next element starts exactly where
    // this one ends.
    self.Add(model::GlyphOutline::Element::QuadTo, {round(control(m, bc, c, p3)), Point(to)});
    return 0;
  }
};

}  // namespace

Stroker::Stroker() {
  FT_Library library = nullptr;
  Check(FT_Init_FreeType(&library), "start");
  library_.reset(library);
  FT_Stroker stroker = nullptr;
  Check(FT_Stroker_New(library_.get(), &stroker), "start");
  stroker_.reset(stroker);
}

model::GlyphOutline Stroker::Stroke(const model::GlyphOutline& glyph, long halfWidth) {
  if (halfWidth <= 0) return {};
  FT_Stroker stroker = stroker_.get();
  // The one stroker serves every call. Rewinding clears the last call's sub-paths, which would
  // otherwise be exported again with these.
  FT_Stroker_Rewind(stroker);
  // Round caps and joins; the last argument, the miter limit, plays no part in round joins.
  FT_Stroker_Set(stroker, halfWidth, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  StrokerSink sink{stroker};
  model::WalkContours(glyph, sink);
  model::WalkBars(glyph, sink);
  // Ends the last sub-path, which no later MoveTo ends.
  sink.End();

  FT_UInt points = 0, contours = 0;
  Check(FT_Stroker_GetCounts(stroker, &points, &contours), "count the stroke's points");
  using Count = decltype(FT_Outline::n_points);
  // FT_Outline counts points and contours in a type narrower than FT_UInt, so counts beyond its
  // maximum are refused rather than exported.
  if (points > static_cast<FT_UInt>(std::numeric_limits<Count>::max()) ||
      contours > static_cast<FT_UInt>(std::numeric_limits<Count>::max())) {
    throw std::runtime_error("a stroke of " + std::to_string(points) +
                             " points is more than the stroker can hold");
  }
  // These buffers are owned here and only lent to `stroke`. Export appends after the outline's
  // counts, which start at zero in the value-initialised FT_Outline.
  std::vector<FT_Vector> vectors(points);
  std::vector<char> tags(points);
  std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> ends(contours);
  FT_Outline stroke{};
  stroke.points = vectors.data();
  stroke.tags = tags.data();
  stroke.contours = ends.data();
  FT_Stroker_Export(stroker, &stroke);

  FT_Outline_Funcs funcs{};
  funcs.move_to = Collector::MoveTo;
  funcs.line_to = Collector::LineTo;
  funcs.conic_to = Collector::ConicTo;
  funcs.cubic_to = Collector::CubicTo;
  Collector collector;
  Check(FT_Outline_Decompose(&stroke, &funcs, &collector), "read the stroke");
  return std::move(collector.outline);
}

}  // namespace vq::render
