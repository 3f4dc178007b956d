#include "export/swf/glyph_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq::exports::swf {
namespace {

// The one conversion from outline units (1/64 pixel) to twips (1/20 pixel).
Twips TwipsFrom64ths(double value) {
  return Twips{static_cast<int32_t>(std::lround(value * 20.0 / 64.0))};
}

// Tracks the pen and the bounds while edges are added, in twips.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(ShapeScale scale) : scale_(scale) {}

  /// The fill styles that the next move selects.
  void SelectOnNextMove(const StyleChange& styles) { styles_ = styles; }

  void MoveTo(model::OutlinePoint to) {
    StyleChange change = styles_.value_or(StyleChange{});
    styles_.reset();
    pen_ = Point(to);
    change.moveTo = StyleChange::MoveTo{pen_.x, pen_.y};
    records_.push_back(change);
    Include(pen_.x.value, pen_.y.value);
  }

  void LineTo(model::OutlinePoint to) {
    const TwipsPoint end = Point(to);
    const Twips dx{end.x.value - pen_.x.value}, dy{end.y.value - pen_.y.value};
    if (dx.value == 0 && dy.value == 0) return;
    records_.push_back(StraightEdge{dx, dy});
    pen_ = end;
    Include(pen_.x.value, pen_.y.value);
  }

  void QuadTo(model::OutlinePoint control, model::OutlinePoint to) {
    const TwipsPoint c = Point(control), end = Point(to);
    if (c == pen_ || c == end) {
      LineTo(to);
      return;
    }
    records_.push_back(CurvedEdge{Twips{c.x.value - pen_.x.value}, Twips{c.y.value - pen_.y.value},
                                  Twips{end.x.value - c.x.value}, Twips{end.y.value - c.y.value}});
    IncludeCurve(pen_.x.value, c.x.value, end.x.value, minX_, maxX_);
    IncludeCurve(pen_.y.value, c.y.value, end.y.value, minY_, maxY_);
    pen_ = end;
    Include(pen_.x.value, pen_.y.value);
  }

  Rect Bounds() const { return {Twips{minX_}, Twips{maxX_}, Twips{minY_}, Twips{maxY_}}; }
  std::vector<ShapeRecord> TakeRecords() { return std::move(records_); }

 private:
  struct TwipsPoint {
    Twips x, y;
    bool operator==(const TwipsPoint&) const = default;
  };

  TwipsPoint Point(model::OutlinePoint p) const {
    return {TwipsFrom64ths(static_cast<double>(p.x) * scale_.x),
            TwipsFrom64ths(static_cast<double>(p.y) * scale_.y)};
  }

  void Include(int32_t x, int32_t y) {
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }

  // A quadratic curve reaches beyond its ends where its derivative is zero on one axis.
  static void IncludeCurve(int32_t p0, int32_t c, int32_t p1, int32_t& low, int32_t& high) {
    const double denominator = static_cast<double>(p0) - 2.0 * c + p1;
    if (denominator == 0) return;
    const double t = (static_cast<double>(p0) - c) / denominator;
    if (t <= 0 || t >= 1) return;
    const double value = (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * c + t * t * p1;
    low = std::min(low, static_cast<int32_t>(std::floor(value)));
    high = std::max(high, static_cast<int32_t>(std::ceil(value)));
  }

  ShapeScale scale_;
  std::optional<StyleChange> styles_;
  std::vector<ShapeRecord> records_;
  TwipsPoint pen_;
  int32_t minX_ = std::numeric_limits<int32_t>::max();
  int32_t maxX_ = std::numeric_limits<int32_t>::min();
  int32_t minY_ = std::numeric_limits<int32_t>::max();
  int32_t maxY_ = std::numeric_limits<int32_t>::min();
};

}  // namespace

std::optional<DefineShape> ShapeFromOutline(const model::GlyphOutline& outline, Rgba color,
                                            ShapeScale scale) {
  if (outline.empty()) return std::nullopt;
  DefineShape shape;
  ShapeBuilder builder(scale);
  const bool hasContours = !outline.elements.empty();
  if (hasContours) {
    // The fill lies right of clockwise contours and left of counter-clockwise ones.
    StyleChange fill;
    (outline.clockwise ? fill.fillStyle1 : fill.fillStyle0) = 1;
    shape.fillStyles.push_back(color);
    builder.SelectOnNextMove(fill);
    model::WalkContours(outline, builder);
  }
  if (!outline.bars.empty()) {
    // The underline has a fill style of its own, so where it crosses a descender both are
    // drawn rather than cancelling out.
    shape.fillStyles.push_back(color);
    StyleChange fill;
    fill.fillStyle1 = static_cast<uint32_t>(shape.fillStyles.size());
    if (hasContours && !outline.clockwise) fill.fillStyle0 = 0;
    builder.SelectOnNextMove(fill);
    model::WalkBars(outline, builder);
  }
  shape.bounds = builder.Bounds();
  shape.records = builder.TakeRecords();
  return shape;
}

}  // namespace vq::exports::swf
