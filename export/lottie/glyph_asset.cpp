#include "export/lottie/glyph_asset.h"

#include <algorithm>
#include <climits>  // INT_MAX, LONG_MAX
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
  PathWriter(JsonWriter& json, const GlyphBox& box) : json_(json), box_(box) {}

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
      Array(json_, {x, y});
    }
    json_.EndArray();
  }

  JsonWriter& json_;
  const GlyphBox& box_;
  std::vector<Vertex> vertices_;
};

void WriteFill(JsonWriter& json, const std::vector<ColorKey>& colors, int fillRule) {
  json.StartObject();
  json.Key("ty");
  json.String("fl");
  json.Key("c");
  json.StartObject();
  json.Key("a");
  json.Int(colors.size() > 1 ? 1 : 0);
  json.Key("k");
  const auto color = [&json](model::Rgb c) {
    Array(json, {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1});
  };
  if (colors.size() == 1) {
    color(colors.front().color);
  } else {
    json.StartArray();
    for (const ColorKey& key : colors) {
      json.StartObject();
      json.Key("t");
      json.Uint(key.frame);
      json.Key("s");
      color(key.color);
      json.Key("h");
      json.Int(1);
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
  StaticNumber(json, "o", 100);
  json.Key("r");
  json.Int(fillRule);
  json.EndObject();
}

void WriteIdentityTransform(JsonWriter& json) {
  json.StartObject();
  json.Key("ty");
  json.String("tr");
  StaticVector(json, "p", {0, 0});
  StaticVector(json, "a", {0, 0});
  StaticVector(json, "s", {100, 100});
  StaticNumber(json, "r", 0);
  StaticNumber(json, "o", 100);
  json.EndObject();
}

constexpr int kNonZero = 1, kEvenOdd = 2;

}  // namespace

GlyphBox GlyphBoxOf(const model::GlyphOutline& outline) {
  // Control points bound their curves, so the points' box holds the whole glyph.
  long minX = LONG_MAX, minY = LONG_MAX, maxX = LONG_MIN, maxY = LONG_MIN;
  const auto include = [&](long x, long y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const model::OutlinePoint& p : outline.points) include(p.x, p.y);
  for (const auto& bar : outline.bars) {
    include(bar.left, bar.top);
    include(bar.right, bar.bottom);
  }
  if (minX > maxX) return {};
  const double left = std::floor(minX / kOutlineUnitsPerPixel);
  const double top = std::floor(minY / kOutlineUnitsPerPixel);
  const double width = std::ceil(maxX / kOutlineUnitsPerPixel) - left + 1;
  const double height = std::ceil(maxY / kOutlineUnitsPerPixel) - top + 1;
  if (width > INT_MAX || height > INT_MAX) {
    throw std::runtime_error("a shape is too large for a Lottie layer: more than " +
                             std::to_string(INT_MAX) + " pixels across");
  }
  // 0 - x, not -x: a zero offset is written 0, never -0.
  return {0 - left, 0 - top, static_cast<int>(width), static_cast<int>(height)};
}

void WriteGlyphAsset(JsonWriter& json, const std::string& id, const model::GlyphOutline& outline,
                     const std::vector<ColorKey>& colors, double frames) {
  const GlyphBox box = GlyphBoxOf(outline);
  json.StartObject();
  json.Key("id");
  json.String(id.c_str());
  json.Key("layers");
  json.StartArray();
  json.StartObject();
  json.Key("ty");
  json.Int(4);
  json.Key("ind");
  json.Int(1);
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
  StaticNumber(json, "o", 100);
  json.EndObject();
  json.Key("shapes");
  json.StartArray();
  if (!outline.bars.empty()) {
    // The underline is a fill of its own, drawn over the contours rather than cut from them.
    json.StartObject();
    json.Key("ty");
    json.String("gr");
    json.Key("it");
    json.StartArray();
    PathWriter bars(json, box);
    model::WalkBars(outline, bars);
    bars.Flush();
    WriteFill(json, colors, kNonZero);
    WriteIdentityTransform(json);
    json.EndArray();
    json.EndObject();
  }
  if (!outline.elements.empty()) {
    json.StartObject();
    json.Key("ty");
    json.String("gr");
    json.Key("it");
    json.StartArray();
    PathWriter contours(json, box);
    model::WalkContours(outline, contours);
    contours.Flush();
    WriteFill(json, colors, kEvenOdd);
    WriteIdentityTransform(json);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.EndArray();
  json.EndObject();
}

}  // namespace vq::exports::lottie
