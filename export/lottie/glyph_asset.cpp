#include "export/lottie/glyph_asset.h"

#include "export/lottie/lottie_levels.h"

#include <algorithm>
#include <climits>  // INT_MAX
#include <cmath>
#include <stdexcept>
#include <string>

namespace vq::exports::lottie {
namespace {

constexpr double kOutlineUnitsPerPixel = 64;

/// A Bezier vertex with its tangents relative to it, as Lottie paths hold them.
struct Vertex {
  double x = 0, y = 0;
  double inX = 0, inY = 0, outX = 0, outY = 0;
};

class PathWriter {
 public:
  PathWriter(JsonWriter& json, const GlyphBox& box, int level)
      : json_(json), box_(box), level_(level) {}

  void MoveTo(model::OutlinePoint p) {
    Flush();
    vertices_.push_back(At(p));
  }
  void LineTo(model::OutlinePoint p) { vertices_.push_back(At(p)); }
  // A quadratic curve is the cubic whose handles lie 2/3 of the way to its control point.
  // A curve that opens a contour has nothing to bend from: like a line, it starts the contour
  // at its end point.
  void QuadTo(model::OutlinePoint control, model::OutlinePoint p) {
    if (vertices_.empty()) return LineTo(p);
    const Vertex c = At(control);
    Vertex& from = vertices_.back();
    from.outX = (c.x - from.x) * 2 / 3;
    from.outY = (c.y - from.y) * 2 / 3;
    Vertex to = At(p);
    to.inX = (c.x - to.x) * 2 / 3;
    to.inY = (c.y - to.y) * 2 / 3;
    vertices_.push_back(to);
  }

  /// Writes the contour so far as one closed path.
  void Flush() {
    if (vertices_.size() > 1 && vertices_.back().x == vertices_.front().x &&
        vertices_.back().y == vertices_.front().y) {
      // A closed path joins its last vertex to its first: the end point is the start.
      vertices_.front().inX = vertices_.back().inX;
      vertices_.front().inY = vertices_.back().inY;
      vertices_.pop_back();
    }
    if (vertices_.empty()) return;
    json_.StartObject();
    json_.Key("ty");
    json_.String("sh");
    json_.Key("ks");
    json_.StartObject();
    json_.Key("a");
    json_.Int(0);
    json_.Key("k");
    json_.StartObject();
    json_.Key("c");
    json_.Bool(true);
    WritePoints("v", [](const Vertex& v) { return std::pair(v.x, v.y); });
    WritePoints("i", [](const Vertex& v) { return std::pair(v.inX, v.inY); });
    WritePoints("o", [](const Vertex& v) { return std::pair(v.outX, v.outY); });
    json_.EndObject();
    json_.EndObject();
    json_.EndObject();
    vertices_.clear();
  }

 private:
  Vertex At(model::OutlinePoint p) const {
    return {p.x / kOutlineUnitsPerPixel + box_.offsetX, p.y / kOutlineUnitsPerPixel + box_.offsetY};
  }

  template <typename Part>
  void WritePoints(const char* key, Part part) {
    json_.Key(key);
    json_.StartArray();
    for (const Vertex& v : vertices_) {
      const auto [x, y] = part(v);
      Array(json_, {AtLevel(x, level_), AtLevel(y, level_)});
    }
    json_.EndArray();
  }

  JsonWriter& json_;
  const GlyphBox& box_;
  const int level_;
  std::vector<Vertex> vertices_;
};

/// A colour property that follows the keys: static when there is one, held from key to key
/// when there are more. `write` writes a key's value.
template <typename Write>
void WriteKeyed(JsonWriter& json, const char* key, const std::vector<ColorKey>& colors,
                Write write) {
  json.Key(key);
  json.StartObject();
  json.Key("a");
  json.Int(colors.size() > 1 ? 1 : 0);
  json.Key("k");
  if (colors.size() == 1) {
    write(colors.front().colors);
  } else {
    json.StartArray();
    for (const ColorKey& key : colors) {
      json.StartObject();
      json.Key("t");
      json.Uint(key.frame);
      json.Key("s");
      write(key.colors);
      json.Key("h");
      json.Int(1);
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
}

/// A part's colour as Lottie's [r, g, b, 1].
template <typename Part>
auto ColorOf(JsonWriter& json, Part part) {
  return [&json, part](const PartColors& colors) {
    const model::Rgb c = part(colors);
    Array(json, {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1});
  };
}

double Percent(uint8_t alpha) { return alpha * 100 / 255.0; }

template <typename Part>
void WriteFill(JsonWriter& json, const std::vector<ColorKey>& colors, Part part, uint8_t alpha,
               int fillRule) {
  json.StartObject();
  json.Key("ty");
  json.String("fl");
  WriteKeyed(json, "c", colors, ColorOf(json, part));
  StaticNumber(json, "o", Percent(alpha));
  json.Key("r");
  json.Int(fillRule);
  json.EndObject();
}

/// The gradient from top to bottom of the glyph's cell, as a linear gradient fill of two
/// stops; their opacity follows only when one of them is translucent.
void WriteGradientFill(JsonWriter& json, const std::vector<ColorKey>& colors,
                       const model::Gradient& gradient, const GlyphBox& box, int fillRule) {
  const bool translucent = gradient.top.a != 255 || gradient.bottom.a != 255;
  json.StartObject();
  json.Key("ty");
  json.String("gf");
  StaticNumber(json, "o", 100);
  json.Key("r");
  json.Int(fillRule);
  json.Key("t");
  json.Int(1);  // linear
  StaticVector(json, "s", {box.offsetX, gradient.topY / kOutlineUnitsPerPixel + box.offsetY});
  StaticVector(json, "e", {box.offsetX, gradient.bottomY / kOutlineUnitsPerPixel + box.offsetY});
  json.Key("g");
  json.StartObject();
  json.Key("p");
  json.Int(2);
  WriteKeyed(json, "k", colors, [&](const PartColors& c) {
    json.StartArray();
    for (const auto& [offset, color] : {std::pair(0.0, c.top), std::pair(1.0, c.bottom)}) {
      for (double v : {offset, color.r / 255.0, color.g / 255.0, color.b / 255.0}) json.Double(v);
    }
    if (translucent) {
      for (double v : {0.0, gradient.top.a / 255.0, 1.0, gradient.bottom.a / 255.0}) {
        json.Double(v);
      }
    }
    json.EndArray();
  });
  json.EndObject();
  json.EndObject();
}

/// A centred stroke of twice the outline's width with round joins and ends: drawn under the
/// fill, the width shows outside the glyph.
template <typename Part>
void WriteStroke(JsonWriter& json, const std::vector<ColorKey>& colors, Part part, uint8_t alpha,
                 long width) {
  json.StartObject();
  json.Key("ty");
  json.String("st");
  WriteKeyed(json, "c", colors, ColorOf(json, part));
  StaticNumber(json, "o", Percent(alpha));
  StaticNumber(json, "w", 2 * width / kOutlineUnitsPerPixel);
  json.Key("lc");
  json.Int(2);
  json.Key("lj");
  json.Int(2);
  json.EndObject();
}

void WriteGroupTransform(JsonWriter& json, double x = 0, double y = 0, double opacity = 100) {
  json.StartObject();
  json.Key("ty");
  json.String("tr");
  StaticVector(json, "p", {x, y});
  StaticVector(json, "a", {0, 0});
  StaticVector(json, "s", {100, 100});
  StaticNumber(json, "r", 0);
  StaticNumber(json, "o", opacity);
  json.EndObject();
}

/// A group of the given items, untransformed.
template <typename Items>
void WriteGroup(JsonWriter& json, Items items) {
  json.StartObject();
  json.Key("ty");
  json.String("gr");
  json.Key("it");
  json.StartArray();
  items();
  WriteGroupTransform(json);
  json.EndArray();
  json.EndObject();
}

void WriteContours(JsonWriter& json, const GlyphBox& box, const model::GlyphOutline& outline,
                   int level) {
  PathWriter contours(json, box, level);
  model::WalkContours(outline, contours);
  contours.Flush();
}

void WriteBars(JsonWriter& json, const GlyphBox& box, const model::GlyphOutline& outline,
               int level) {
  PathWriter bars(json, box, level);
  model::WalkBars(outline, bars);
  bars.Flush();
}

constexpr int kNonZero = 1, kEvenOdd = 2;

/// The glyph's fill: the underline a fill of its own, drawn over the contours rather than cut
/// from them. `fill` writes the fill item with the fill rule it is given; the points are as the
/// quality level writes them.
template <typename Fill>
void WriteFilledGlyph(JsonWriter& json, const GlyphBox& box, const model::GlyphOutline& outline,
                      int level, Fill fill) {
  if (!outline.bars.empty()) {
    WriteGroup(json, [&] {
      WriteBars(json, box, outline, level);
      fill(kNonZero);
    });
  }
  if (!outline.elements.empty()) {
    WriteGroup(json, [&] {
      WriteContours(json, box, outline, level);
      fill(kEvenOdd);
    });
  }
}

/// The glyph's outline: one stroke around its contours and bars.
template <typename Stroke>
void WriteStrokedGlyph(JsonWriter& json, const GlyphBox& box, const model::GlyphOutline& outline,
                       int level, Stroke stroke) {
  WriteGroup(json, [&] {
    WriteBars(json, box, outline, level);
    WriteContours(json, box, outline, level);
    stroke();
  });
}

/// A shape layer of the asset, lasting `frames` frames, faded to `opacity` percent as a
/// whole; `shapes` writes its shapes.
template <typename Shapes>
void WriteShapeLayer(JsonWriter& json, int index, double frames, double opacity, Shapes shapes) {
  json.StartObject();
  json.Key("ty");
  json.Int(4);
  json.Key("ind");
  json.Int(index);
  json.Key("ip");
  json.Int(0);
  json.Key("op");
  json.Double(frames);
  json.Key("st");  // lottie-web needs a start time on every layer
  json.Int(0);
  json.Key("ks");
  json.StartObject();
  StaticVector(json, "a", {0, 0});
  StaticVector(json, "p", {0, 0});
  StaticVector(json, "s", {100, 100});
  StaticNumber(json, "r", 0);
  StaticNumber(json, "o", opacity);
  json.EndObject();
  json.Key("shapes");
  json.StartArray();
  shapes();
  json.EndArray();
  json.EndObject();
}

/// The shadow: the glyph's fill and outline again, in the shadow's colour, as an asset of its
/// own. Its layer fades it as one picture, where players fade a layer's or a group's shapes
/// one by one (and the outline would show twice over the fill); the two layers make it a
/// picture of its own for rlottie too. Lottie has no blur: the shadow stays sharp.
void WriteShadowAsset(JsonWriter& json, const std::string& id, const model::Shape& shape,
                      const GlyphBox& box, const std::vector<ColorKey>& colors, double frames,
                      int level) {
  const auto shadow = [](const PartColors& c) { return c.shadow; };
  json.StartObject();
  json.Key("id");
  json.String(id.c_str());
  json.Key("layers");
  json.StartArray();
  WriteShapeLayer(json, 1, frames, 100, [&] {
    WriteFilledGlyph(json, box, shape.outline, level,
                     [&](int fillRule) { WriteFill(json, colors, shadow, 255, fillRule); });
  });
  if (shape.style.outline) {
    WriteShapeLayer(json, 2, frames, 100, [&] {
      WriteStrokedGlyph(json, box, shape.outline, level, [&] {
        WriteStroke(json, colors, shadow, 255, shape.style.outline->width);
      });
    });
  }
  json.EndArray();
  json.EndObject();
}

/// The layer that shows the shadow's asset under the glyph, offset and faded as a whole.
void WriteShadowLayer(JsonWriter& json, const std::string& id, const GlyphBox& box,
                      const model::Shadow& shadow, double frames) {
  json.StartObject();
  json.Key("ddd");  // before the transform, or rlottie takes the layer for a 3D one
  json.Int(0);
  json.Key("ty");
  json.Int(0);
  json.Key("ind");
  json.Int(2);
  json.Key("refId");
  json.String(id.c_str());
  json.Key("w");
  json.Int(box.width);
  json.Key("h");
  json.Int(box.height);
  json.Key("ip");
  json.Int(0);
  json.Key("op");
  json.Double(frames);
  json.Key("st");
  json.Int(0);
  json.Key("ks");
  json.StartObject();
  StaticVector(json, "a", {0, 0});
  StaticVector(json, "p", {shadow.dx / kOutlineUnitsPerPixel, shadow.dy / kOutlineUnitsPerPixel});
  StaticVector(json, "s", {100, 100});
  StaticNumber(json, "r", 0);
  StaticNumber(json, "o", Percent(shadow.color.a));
  json.EndObject();
  json.EndObject();
}

}  // namespace

GlyphBox GlyphBoxOf(const model::Shape& shape) {
  const std::optional<DrawnBounds> drawn = DrawnBoundsOf(shape);
  if (!drawn) return {};
  const double left = std::floor(drawn->left / kOutlineUnitsPerPixel);
  const double top = std::floor(drawn->top / kOutlineUnitsPerPixel);
  const double width = std::ceil(drawn->right / kOutlineUnitsPerPixel) - left + 1;
  const double height = std::ceil(drawn->bottom / kOutlineUnitsPerPixel) - top + 1;
  if (width > INT_MAX || height > INT_MAX) {
    throw std::runtime_error("a shape is too large for a Lottie layer: more than " +
                             std::to_string(INT_MAX) + " pixels across");
  }
  // 0 - x, not -x: a zero offset is written 0, never -0.
  return {0 - left, 0 - top, static_cast<int>(width), static_cast<int>(height)};
}

void WriteGlyphAsset(JsonWriter& json, const std::string& id, const model::Shape& shape,
                     const std::vector<ColorKey>& colors, double frames, int level) {
  const GlyphBox box = GlyphBoxOf(shape);
  const model::GlyphOutline& outline = shape.outline;
  const model::GlyphStyle& style = shape.style;
  if (style.shadow) WriteShadowAsset(json, id + "-shadow", shape, box, colors, frames, level);
  json.StartObject();
  json.Key("id");
  json.String(id.c_str());
  json.Key("layers");
  json.StartArray();
  // The first layer and the first group are drawn on top: the fill, then the outline, then
  // the shadow.
  WriteShapeLayer(json, 1, frames, 100, [&] {
    WriteFilledGlyph(json, box, outline, level, [&](int fillRule) {
      if (style.gradient) return WriteGradientFill(json, colors, *style.gradient, box, fillRule);
      const uint8_t alpha = style.plain() ? 255 : shape.color.a;
      WriteFill(
          json, colors, [](const PartColors& c) { return c.fill; }, alpha, fillRule);
    });
    if (style.outline) {
      WriteStrokedGlyph(json, box, outline, level, [&] {
        WriteStroke(
            json, colors, [](const PartColors& c) { return c.outline; }, style.outline->color.a,
            style.outline->width);
      });
    }
  });
  if (style.shadow) WriteShadowLayer(json, id + "-shadow", box, *style.shadow, frames);
  json.EndArray();
  json.EndObject();
}

}  // namespace vq::exports::lottie
