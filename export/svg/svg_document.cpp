#include "export/svg/svg_document.h"

#include "export/character_tracks.h"
#include "export/decimal.h"
#include "export/matrix_parts.h"
#include "export/style_colors.h"
#include "export/svg/styled_glyph.h"
#include "export/svg/svg_path.h"
#include "model/color_transform.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace vq::exports::svg {
namespace {

/// One animated attribute of a character: its value from each key's frame on.
struct ValueKey {
  uint32_t frame = 0;
  std::string value;
};

class Values {
 public:
  void Add(uint32_t frame, std::string value) {
    if (!keys_.empty() && keys_.back().value == value) return;
    keys_.push_back({frame, std::move(value)});
  }
  bool Constant() const { return keys_.size() == 1; }
  bool Animated() const { return keys_.size() > 1; }
  const std::string& First() const { return keys_.front().value; }
  const std::vector<ValueKey>& Keys() const { return keys_; }

 private:
  std::vector<ValueKey> keys_;
};

/// The parts of one character's placements, value by value. A styled character's colours
/// (its stroke and colour, the fill's colour or gradient, and the opacity of it all) are
/// inherited by the parts of its glyph; a plain one's fill is its colour and opacity.
struct CharacterValues {
  Values translate, rotate, skewX, scale, fill, stroke, color, opacity;
  bool rotates = false, skews = false, scales = false;
  const char* opacityAttribute = "fill-opacity";
};

void AddPlacement(CharacterValues& v, uint32_t frame, const model::Matrix& matrix) {
  const MatrixParts parts = Decompose(matrix);
  v.translate.Add(frame, Decimal(parts.translateX, 2) + ' ' + Decimal(parts.translateY, 2));
  v.rotate.Add(frame, Decimal(parts.rotateDegrees, 4));
  v.skewX.Add(frame, Decimal(parts.skewXDegrees, 4));
  const std::string sx = Decimal(parts.scaleX, 5), sy = Decimal(parts.scaleY, 5);
  v.scale.Add(frame, sx == sy ? sx : sx + ' ' + sy);
  v.rotates |= parts.rotateDegrees != 0;
  v.skews |= parts.skewXDegrees != 0;
  v.scales |= parts.scaleX != 1 || parts.scaleY != 1;
}

/// The gradients the characters of each shape show: one per pair of stop colours that their
/// colour transforms make, the first as "l<shape>", the others "l<shape>-<n>".
class GradientVariants {
 public:
  explicit GradientVariants(size_t shapes) : stops_(shapes) {}

  std::string IdOf(uint32_t shape, model::Rgb top, model::Rgb bottom) {
    std::vector<Stops>& stops = stops_[shape];
    const auto found = std::find(stops.begin(), stops.end(), Stops{top, bottom});
    const size_t n = static_cast<size_t>(found - stops.begin());
    if (found == stops.end()) stops.push_back({top, bottom});
    return Id(shape, n);
  }

  std::string Definitions(uint32_t shape, const model::Gradient& gradient) const {
    std::string out;
    for (size_t n = 0; n < stops_[shape].size(); ++n) {
      out +=
          GradientDefinition(Id(shape, n), gradient, stops_[shape][n].top, stops_[shape][n].bottom);
    }
    return out;
  }

 private:
  struct Stops {
    model::Rgb top, bottom;
    bool operator==(const Stops&) const = default;
  };
  static std::string Id(uint32_t shape, size_t n) {
    return "l" + std::to_string(shape) + (n > 0 ? "-" + std::to_string(n) : "");
  }
  std::vector<std::vector<Stops>> stops_;
};

CharacterValues ValuesOf(const CharacterTrack& track, const model::Shape& shape,
                         GradientVariants& gradients) {
  CharacterValues v;
  const model::GlyphStyle& style = shape.style;
  if (!style.plain()) v.opacityAttribute = "opacity";
  for (const PlacementKey& key : track.keys) {
    AddPlacement(v, key.frame, key.placement->matrix);
    const model::ColorTransform& transform = key.placement->colorTransform;
    if (style.plain()) {
      const model::Rgba shown = model::Transformed(shape.color, transform);
      v.fill.Add(key.frame, HexColor({shown.r, shown.g, shown.b}));
      v.opacity.Add(key.frame, Decimal(shown.a / 255.0, 4));
      continue;
    }
    const PartColors shown = PartColorsOf(shape, transform);
    v.fill.Add(key.frame, style.gradient
                              ? "url(#" + gradients.IdOf(track.shape, shown.top, shown.bottom) + ")"
                              : HexColor(shown.fill));
    if (style.outline) v.stroke.Add(key.frame, HexColor(shown.outline));
    if (style.shadow) v.color.Add(key.frame, HexColor(shown.shadow));
    v.opacity.Add(key.frame, Decimal(FadeOf(transform) / 255.0, 4));
  }
  return v;
}

/// Text as XML character data or an attribute value: the markup characters escaped, and what
/// XML 1.0 cannot hold at all (controls other than tab and line breaks, U+FFFE, U+FFFF, bytes
/// that are not UTF-8) shown as U+FFFD, since one such character would void the document.
std::string XmlText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const char* start = utf8.data() + at;
    const gunichar c = g_utf8_get_char_validated(start, static_cast<gssize>(utf8.size() - at));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      out += "\uFFFD";
      ++at;
      continue;
    }
    const size_t next = static_cast<size_t>(g_utf8_next_char(start) - utf8.data());
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '\t' || c == '\n' || c == '\r') {
      out += "&#" + std::to_string(c) + ";";  // kept through attribute normalisation
    } else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
      out += "\uFFFD";
    } else {
      out.append(start, next - at);
    }
    at = next;
  }
  return out;
}

/// How opaque the character stands under a placement, 0..255.
int Opacity(const model::Movie& movie, const CharacterTrack& track, const model::Placement& at) {
  return model::Transformed(movie.shapes[track.shape].color, at.colorTransform).a;
}

/// The frame where the text reads most fully, by the sum of the characters' opacity: the last
/// frame where none beats it, else the first of the fullest. Most effects end on the finished
/// text; "Explode" starts from it at rest, flies and fades.
uint32_t FullestFrame(const model::Movie& movie, const std::vector<CharacterTrack>& tracks) {
  // Each key changes the sum from its frame on, by its opacity less the one before it.
  std::vector<int64_t> change(movie.frames.size() + 1);
  for (const CharacterTrack& track : tracks) {
    int before = 0;
    for (const PlacementKey& key : track.keys) {
      const int opacity = Opacity(movie, track, *key.placement);
      change[key.frame] += opacity - before;
      before = opacity;
    }
  }
  uint32_t first = 0;
  int64_t sum = 0, most = -1;
  for (uint32_t frame = 0; frame < movie.frames.size(); ++frame) {
    sum += change[frame];
    if (sum > most) {
      most = sum;
      first = frame;
    }
  }
  // The sum of the last frame is the running sum's last value.
  return sum == most ? static_cast<uint32_t>(movie.frames.size() - 1) : first;
}

/// The tracks as one frame shows them, each held from the start; a character not yet placed
/// by then is left out.
std::vector<CharacterTrack> StandingAt(const std::vector<CharacterTrack>& tracks, uint32_t frame) {
  std::vector<CharacterTrack> standing;
  for (const CharacterTrack& track : tracks) {
    const auto after =
        std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                         [](uint32_t at, const PlacementKey& key) { return at < key.frame; });
    if (after == track.keys.begin()) continue;
    standing.push_back({track.character, track.shape, {{0, std::prev(after)->placement}}});
  }
  return standing;
}

class DocumentWriter {
 public:
  DocumentWriter(const model::Movie& movie, const ExportOptions& options)
      : movie_(movie), options_(options), timing_(MovieTiming(movie, options.holdSeconds)) {
    // Every animation runs on the document's one clock, so they never drift apart. A clock
    // value needs a digit before its point.
    std::string seconds = Decimal(timing_.TotalSeconds(), 6);
    if (seconds.starts_with('.')) seconds.insert(0, "0");
    timingAttributes_ = " dur=\"" + seconds + "s\" calcMode=\"discrete\"";
    timingAttributes_ += options.loop ? " repeatCount=\"indefinite\"/>" : " fill=\"freeze\"/>";
  }

  /// The document; with still, the frame where the text reads most fully, with no animation
  /// at all.
  std::string Write(const ExportProgress& progress, bool still) {
    std::vector<CharacterTrack> tracks = CharacterTracks(movie_);
    if (still) tracks = StandingAt(tracks, FullestFrame(movie_, tracks));
    // The gradients are defined before the characters that show them are written.
    GradientVariants gradients(movie_.shapes.size());
    for (const CharacterTrack& track : tracks) {
      const model::Shape& shape = movie_.shapes[track.shape];
      if (!shape.style.gradient) continue;
      for (const PlacementKey& key : track.keys) {
        const PartColors shown = PartColorsOf(shape, key.placement->colorTransform);
        gradients.IdOf(track.shape, shown.top, shown.bottom);
      }
    }
    const ShownSize size = ShownSizeOf(movie_, options_.scale);
    const std::string w = Decimal(movie_.width.pixels(), 2), h = Decimal(movie_.height.pixels(), 2);
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size.width) +
            "\" height=\"" + std::to_string(size.height) + "\" viewBox=\"0 0 " + w + ' ' + h + "\"";
    // A reader of the screen is told the words the picture spells.
    const std::string label = XmlText(movie_.text);
    if (label.empty()) {
      out_ += ">\n";
    } else {
      out_ += " role=\"img\" aria-label=\"" + label + "\">\n<title>" + label + "</title>\n";
    }
    WriteShapes(tracks, gradients);
    if (!options_.transparent) {
      const model::Rgb background = movie_.background.value_or(model::Rgb{255, 255, 255});
      out_ += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + HexColor(background) +
              "\"/>\n";
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
      WriteCharacter(tracks[i], ValuesOf(tracks[i], movie_.shapes[tracks[i].shape], gradients));
      if (progress && !progress(timing_.frameCount * (i + 1) / tracks.size(), timing_.frameCount)) {
        throw ExportCancelled();
      }
    }
    out_ += "</svg>\n";
    return std::move(out_);
  }

 private:
  void WriteShapes(const std::vector<CharacterTrack>& tracks, const GradientVariants& gradients) {
    std::vector<bool> used(movie_.shapes.size());
    for (const CharacterTrack& track : tracks) used[track.shape] = true;
    out_ += "<defs>\n";
    for (size_t i = 0; i < movie_.shapes.size(); ++i) {
      if (!used[i]) continue;
      const model::Shape& shape = movie_.shapes[i];
      if (!shape.style.plain()) {
        out_ += StyledShapeDefinitions(i, shape);
        if (shape.style.gradient) {
          out_ += gradients.Definitions(static_cast<uint32_t>(i), *shape.style.gradient);
        }
        continue;
      }
      // Outlines keep their 1/64 pixel integers; one scale per shape turns them to pixels.
      const model::GlyphOutline& outline = shape.outline;
      out_ += "<g id=\"s" + std::to_string(i) + "\" transform=\"scale(.015625)\">";
      if (!outline.elements.empty()) {
        out_ += "<path fill-rule=\"evenodd\" d=\"" + ContourPathData(outline) + "\"/>";
      }
      if (!outline.bars.empty()) out_ += "<path d=\"" + BarPathData(outline) + "\"/>";
      out_ += "</g>\n";
    }
    out_ += "</defs>\n";
  }

  void WriteCharacter(const CharacterTrack& track, const CharacterValues& v) {
    const bool moves =
        v.translate.Animated() || v.rotate.Animated() || v.skewX.Animated() || v.scale.Animated();
    out_ += "<use href=\"#s" + std::to_string(track.shape) + "\"";
    if (v.fill.Constant()) out_ += " fill=\"" + v.fill.First() + "\"";
    if (v.stroke.Constant()) out_ += " stroke=\"" + v.stroke.First() + "\"";
    if (v.color.Constant()) out_ += " color=\"" + v.color.First() + "\"";
    if (v.opacity.Constant() && v.opacity.First() != "1") {
      out_ += std::string(" ") + v.opacityAttribute + "=\"" + v.opacity.First() + "\"";
    }
    if (!moves) {
      std::string transform = "translate(" + v.translate.First() + ")";
      if (v.rotates) transform += " rotate(" + v.rotate.First() + ")";
      if (v.skews) transform += " skewX(" + v.skewX.First() + ")";
      if (v.scales) transform += " scale(" + v.scale.First() + ")";
      out_ += " transform=\"" + transform + "\"";
    }
    const uint32_t appears = track.keys.front().frame;
    const bool recolours =
        v.fill.Animated() || v.stroke.Animated() || v.color.Animated() || v.opacity.Animated();
    if (moves || recolours || appears > 0) {
      out_ += ">";
      if (appears > 0) {
        Values visibility;
        visibility.Add(0, "hidden");
        visibility.Add(appears, "visible");
        Animate("visibility", visibility);
      }
      if (moves) {
        // The first replaces the transform, the others multiply onto it in turn.
        AnimateTransform("translate", v.translate, false);
        if (v.rotates) AnimateTransform("rotate", v.rotate, true);
        if (v.skews) AnimateTransform("skewX", v.skewX, true);
        if (v.scales) AnimateTransform("scale", v.scale, true);
      }
      if (v.fill.Animated()) Animate("fill", v.fill);
      if (v.stroke.Animated()) Animate("stroke", v.stroke);
      if (v.color.Animated()) Animate("color", v.color);
      if (v.opacity.Animated()) Animate(v.opacityAttribute, v.opacity);
      out_ += "</use>\n";
    } else {
      out_ += "/>\n";
    }
  }

  void Animate(const char* attribute, const Values& values) {
    out_ += "<animate attributeName=\"";
    out_ += attribute;
    out_ += "\"";
    AppendKeys(values);
  }

  void AnimateTransform(const char* type, const Values& values, bool additive) {
    out_ += "<animateTransform attributeName=\"transform\" type=\"";
    out_ += type;
    out_ += additive ? "\" additive=\"sum\"" : "\"";
    AppendKeys(values);
  }

  // The first value holds from the start: before a character appears it is hidden anyway.
  void AppendKeys(const Values& values) {
    std::string list, times;
    for (const ValueKey& key : values.Keys()) {
      if (!list.empty()) {
        list += ';';
        times += ';' + Decimal(key.frame / timing_.framesPerSecond / timing_.TotalSeconds(), 6);
      } else {
        times = "0";
      }
      list += key.value;
    }
    out_ += " values=\"" + list + "\" keyTimes=\"" + times + "\"" + timingAttributes_;
  }

  const model::Movie& movie_;
  const ExportOptions& options_;
  const Timing timing_;
  std::string timingAttributes_;
  std::string out_;
};

}  // namespace

ShownSize ShownSizeOf(const model::Movie& movie, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) {
    throw std::runtime_error("the scale is " + std::to_string(scale) + ": it must be above 0");
  }
  const auto shown = [scale](model::Twips length) {
    return std::max(1L, std::lround(length.pixels() * scale));
  };
  return {shown(movie.width), shown(movie.height)};
}

std::string SvgDocument(const model::Movie& movie, const ExportOptions& options,
                        const ExportProgress& progress) {
  return DocumentWriter(movie, options).Write(progress, false);
}

std::string SvgStill(const model::Movie& movie, const ExportOptions& options) {
  return DocumentWriter(movie, options).Write(nullptr, true);
}

}  // namespace vq::exports::svg
