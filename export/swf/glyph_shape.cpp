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

  /// The styles that the next move selects.
  void SelectOnNextMove(const StyleChange& styles) { styles_ = styles; }

  /// Moves every point that follows, in outline units.
  void Offset(model::OutlinePoint offset) { offset_ = offset; }

  /// A record as it is, the pen left where it stands.
  void Add(const ShapeRecord& record) { records_.push_back(record); }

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
    return {TwipsFrom64ths(static_cast<double>(p.x + offset_.x) * scale_.x),
            TwipsFrom64ths(static_cast<double>(p.y + offset_.y) * scale_.y)};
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
  model::OutlinePoint offset_;
  std::optional<StyleChange> styles_;
  std::vector<ShapeRecord> records_;
  TwipsPoint pen_;
  int32_t minX_ = std::numeric_limits<int32_t>::max();
  int32_t maxX_ = std::numeric_limits<int32_t>::min();
  int32_t minY_ = std::numeric_limits<int32_t>::max();
  int32_t maxY_ = std::numeric_limits<int32_t>::min();
};

// One set of styles of a shape, drawn over the sets before it: the outline's contours and bars
// filled, stroked or both, moved by an offset.
struct Layer {
  std::optional<FillStyle> fill;
  std::optional<LineStyle> line;
  model::OutlinePoint offset;
};

// The stroke's centred line, twice the width outward from the edge, at most the widest a line
// holds; none where that is under a twip, as a player draws a line of width 0 as a hairline.
std::optional<uint16_t> LineWidth(const model::Stroke& stroke, ShapeScale scale) {
  constexpr double kWidest = 65535.0 * 64 / 20;
  const Twips width =
      TwipsFrom64ths(std::min(2.0 * static_cast<double>(stroke.width) * scale.x, kWidest));
  if (width.value <= 0) return std::nullopt;
  return static_cast<uint16_t>(width.value);
}

Fixed16 ClampedFixed(double value) {
  return static_cast<Fixed16>(
      std::clamp<double>(std::round(value), model::kMinTwips, model::kMaxTwips));
}

// The gradient square's x axis, from -16384 to 16384 twips, turned a quarter to run down the
// band from topY to bottomY (a band of no height is a twip high, so the matrix stays one a
// player can invert).
LinearGradient GradientFill(const model::Gradient& gradient, ShapeScale scale) {
  const double top = TwipsFrom64ths(static_cast<double>(gradient.topY) * scale.y).value;
  double band = TwipsFrom64ths(static_cast<double>(gradient.bottomY) * scale.y).value - top;
  if (band == 0) band = 1;
  LinearGradient fill;
  fill.matrix.scaleX = fill.matrix.scaleY = 0;
  fill.matrix.rotateSkew0 = ClampedFixed(band / 32768.0 * 65536.0);
  fill.matrix.rotateSkew1 = -fill.matrix.rotateSkew0;
  fill.matrix.translateY = Twips{ClampedFixed(top + band / 2)};
  fill.stops = {{0, gradient.top}, {255, gradient.bottom}};
  return fill;
}

// The layers of a shape, lowest first.
std::vector<Layer> LayersOf(const model::Shape& shape, ShapeScale scale) {
  const model::GlyphStyle& style = shape.style;
  const std::optional<uint16_t> lineWidth =
      style.outline ? LineWidth(*style.outline, scale) : std::nullopt;
  std::vector<Layer> layers;
  if (style.shadow) {
    Layer shadow{style.shadow->color, std::nullopt, {style.shadow->dx, style.shadow->dy}};
    if (lineWidth) shadow.line = LineStyle{*lineWidth, style.shadow->color};
    layers.push_back(shadow);
  }
  if (lineWidth) layers.push_back({std::nullopt, LineStyle{*lineWidth, style.outline->color}, {}});
  if (style.gradient) {
    layers.push_back({GradientFill(*style.gradient, scale), std::nullopt, {}});
  } else {
    layers.push_back({shape.color, std::nullopt, {}});
  }
  return layers;
}

// A layer's styles: a fill style for the contours and another for the bars, so that where the
// underline crosses a descender both are drawn rather than cancelling out; the line's style.
StyleChange::NewStyles StylesOf(const model::GlyphOutline& outline, const Layer& layer) {
  StyleChange::NewStyles styles;
  if (layer.fill) {
    if (!outline.elements.empty()) styles.fillStyles.push_back(*layer.fill);
    if (!outline.bars.empty()) styles.fillStyles.push_back(*layer.fill);
  }
  if (layer.line) styles.lineStyles.push_back(*layer.line);
  return styles;
}

// Draws the outline in the styles StylesOf gives a layer. A layer over others selects every
// style anew: the ones selected before belong to the styles it replaces.
void DrawLayer(const model::GlyphOutline& outline, const Layer& layer, bool over,
               ShapeBuilder& builder) {
  StyleChange opening;
  if (over) opening.fillStyle0 = opening.fillStyle1 = opening.lineStyle = 0;
  if (layer.line) opening.lineStyle = 1;
  builder.Offset(layer.offset);
  const bool hasContours = !outline.elements.empty();
  if (hasContours) {
    // The fill lies right of clockwise contours and left of counter-clockwise ones.
    StyleChange select = opening;
    if (layer.fill) (outline.clockwise ? select.fillStyle1 : select.fillStyle0) = 1;
    builder.SelectOnNextMove(select);
    model::WalkContours(outline, builder);
  }
  if (!outline.bars.empty()) {
    StyleChange select = hasContours ? StyleChange{} : opening;
    if (layer.fill) {
      select.fillStyle1 = hasContours ? 2 : 1;
      if (hasContours && !outline.clockwise) select.fillStyle0 = 0;
    }
    builder.SelectOnNextMove(select);
    model::WalkBars(outline, builder);
  }
}

Rect Widened(Rect bounds, int32_t by) {
  return {Twips{bounds.xMin.value - by}, Twips{bounds.xMax.value + by},
          Twips{bounds.yMin.value - by}, Twips{bounds.yMax.value + by}};
}

}  // namespace

std::optional<DefineShape> ShapeOf(const model::Shape& shape, ShapeScale scale) {
  if (shape.outline.empty()) return std::nullopt;
  DefineShape definition;
  ShapeBuilder builder(scale);
  uint16_t widestLine = 0;
  const std::vector<Layer> layers = LayersOf(shape, scale);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    StyleChange::NewStyles styles = StylesOf(shape.outline, layers[i]);
    if (i == 0) {
      definition.fillStyles = std::move(styles.fillStyles);
      definition.lineStyles = std::move(styles.lineStyles);
    } else {
      StyleChange replace;
      replace.newStyles = std::move(styles);
      builder.Add(replace);
    }
    DrawLayer(shape.outline, layers[i], i > 0, builder);
    if (layers[i].line) widestLine = std::max(widestLine, layers[i].line->width);
  }
  definition.edgeBounds = builder.Bounds();
  definition.bounds = Widened(definition.edgeBounds, (widestLine + 1) / 2);
  definition.records = builder.TakeRecords();
  return definition;
}

}  // namespace vq::exports::swf
