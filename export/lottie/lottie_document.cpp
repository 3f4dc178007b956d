#include "export/lottie/lottie_document.h"

#include "export/character_tracks.h"
#include "export/decimal.h"
#include "export/lottie/glyph_asset.h"
#include "export/lottie/json_writer.h"
#include "export/lottie/lottie_levels.h"
#include "export/lottie/straight_runs.h"
#include "export/matrix_parts.h"
#include "model/color_transform.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace vq::exports::lottie {
namespace {

/// A character's asset: its glyph in one set of colours, or (when its colours change) a copy
/// of its own whose parts follow them.
struct AssetChoice {
  std::string id;
  std::vector<ColorKey> colors;
};

std::vector<ColorKey> ColorsOf(const CharacterTrack& track, const model::Shape& shape) {
  std::vector<ColorKey> colors;
  for (const PlacementKey& key : track.keys) {
    const PartColors shown = PartColorsOf(shape, key.placement->colorTransform);
    if (colors.empty() || !(colors.back().colors == shown)) colors.push_back({key.frame, shown});
  }
  return colors;
}

/// The name of a shared asset: the shape and the colours of the parts it has.
std::string SharedAssetId(uint32_t index, const model::Shape& shape, const PartColors& colors) {
  std::string id = "s" + std::to_string(index);
  if (shape.style.gradient) {
    id += HexColor(colors.top) + HexColor(colors.bottom);
  } else {
    id += HexColor(colors.fill);
  }
  if (shape.style.outline) id += HexColor(colors.outline);
  if (shape.style.shadow) id += HexColor(colors.shadow);
  return id;
}

/// One animated layer property, written as a static value when it never changes and as hold
/// keyframes (the value jumps at each key) when it does. Values are taken as the quality level
/// writes them, so that keys the level makes equal merge, and runs of keys within the level's
/// tolerance become straight lines.
template <typename ValueOf>
void WriteProperty(JsonWriter& json, const char* key, const CharacterTrack& track, int level,
                   ValueOf valueOf) {
  std::vector<PropertyKey> held;
  for (const PlacementKey& k : track.keys) {
    std::vector<double> value = valueOf(*k.placement);
    for (double& v : value) v = AtLevel(v, level);
    if (held.empty() || held.back().value != value) held.push_back({k.frame, value});
  }
  const LottieLevel at = LottieLevelOf(level);
  const std::vector<PropertyKey> keys = StraightRuns(held, at.tolerance);
  const auto write = [&json](const std::vector<double>& value) {
    json.StartArray();
    for (double v : value) json.Double(v);
    json.EndArray();
  };
  json.Key(key);
  json.StartObject();
  json.Key("a");
  json.Int(keys.size() > 1 ? 1 : 0);
  json.Key("k");
  if (keys.size() == 1) {
    // A one-number property is a number, not an array of one.
    if (keys.front().value.size() == 1) {
      json.Double(keys.front().value.front());
    } else {
      write(keys.front().value);
    }
  } else {
    json.StartArray();
    for (const PropertyKey& k : keys) {
      json.StartObject();
      json.Key("t");
      json.Uint(k.frame);
      json.Key("s");
      write(k.value);
      if (k.toNext) {
        // Linear easing: the out and in handles on the diagonal's ends.
        json.Key("o");
        json.StartObject();
        json.Key("x");
        json.Int(0);
        json.Key("y");
        json.Int(0);
        json.EndObject();
        json.Key("i");
        json.StartObject();
        json.Key("x");
        json.Int(1);
        json.Key("y");
        json.Int(1);
        json.EndObject();
      } else {
        json.Key("h");
        json.Int(1);
      }
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
}

class AnimationWriter {
 public:
  AnimationWriter(const model::Movie& movie, const ExportOptions& options,
                  BackgroundLayer background)
      : movie_(movie),
        options_(options),
        background_(background),
        timing_(MovieTiming(movie, options.holdSeconds)),
        tracks_(CharacterTracks(movie)),
        frames_(timing_.frameCount + timing_.holdSeconds * timing_.framesPerSecond) {
    json_.SetMaxDecimalPlaces(4);
  }

  std::string Write(const std::string& name, const ExportProgress& progress) {
    const int width = static_cast<int>(std::ceil(movie_.width.pixels()));
    const int height = static_cast<int>(std::ceil(movie_.height.pixels()));
    json_.StartObject();
    json_.Key("v");
    json_.String("5.7.0");
    json_.Key("nm");
    gchar* validName = g_utf8_make_valid(name.c_str(), static_cast<gssize>(name.size()));
    json_.String(validName);
    g_free(validName);
    json_.Key("fr");
    json_.Double(timing_.framesPerSecond);
    json_.Key("ip");
    json_.Int(0);
    json_.Key("op");
    json_.Double(frames_);
    json_.Key("w");
    json_.Int(width);
    json_.Key("h");
    json_.Int(height);
    WriteAssets();
    json_.Key("layers");
    json_.StartArray();
    // The first layer is drawn on top: the deepest character first.
    for (size_t i = tracks_.size(); i-- > 0;) {
      WriteCharacterLayer(tracks_[i], choices_[i]);
      const size_t done = tracks_.size() - i;
      if (progress && !progress(timing_.frameCount * done / tracks_.size(), timing_.frameCount)) {
        throw ExportCancelled();
      }
    }
    if (!options_.transparent) WriteBackground(width, height);
    json_.EndArray();
    json_.EndObject();
    return std::string(buffer_.GetString(), buffer_.GetSize());
  }

 private:
  void WriteAssets() {
    // Characters of one glyph in one set of colours share an asset.
    std::set<std::string> shared;
    json_.Key("assets");
    json_.StartArray();
    for (const CharacterTrack& track : tracks_) {
      const model::Shape& shape = movie_.shapes[track.shape];
      AssetChoice choice{"", ColorsOf(track, shape)};
      if (choice.colors.size() == 1) {
        choice.id = SharedAssetId(track.shape, shape, choice.colors.front().colors);
        if (shared.insert(choice.id).second) {
          WriteGlyphAsset(json_, choice.id, shape, choice.colors, frames_, options_.qualityLevel);
        }
      } else {
        choice.id = "c" + std::to_string(track.character);
        WriteGlyphAsset(json_, choice.id, shape, choice.colors, frames_, options_.qualityLevel);
      }
      choices_.push_back(std::move(choice));
    }
    json_.EndArray();
  }

  void WriteCharacterLayer(const CharacterTrack& track, const AssetChoice& choice) {
    const model::Shape& shape = movie_.shapes[track.shape];
    const GlyphBox box = GlyphBoxOf(shape);
    json_.StartObject();
    // rlottie takes a layer without "ddd" for a 3D one and then drops its rotation; it
    // reads the flag only when it comes before the transform.
    json_.Key("ddd");
    json_.Int(0);
    json_.Key("ty");
    json_.Int(0);
    json_.Key("nm");
    json_.String(("character " + std::to_string(track.character)).c_str());
    json_.Key("ind");
    json_.Uint(track.character);
    json_.Key("refId");
    json_.String(choice.id.c_str());
    json_.Key("w");
    json_.Int(box.width);
    json_.Key("h");
    json_.Int(box.height);
    json_.Key("ip");
    json_.Uint(track.keys.front().frame);
    json_.Key("op");
    json_.Double(frames_);
    json_.Key("st");
    json_.Int(0);
    json_.Key("sr");
    json_.Int(1);
    json_.Key("ks");
    json_.StartObject();
    StaticVector(json_, "a", {box.offsetX, box.offsetY});
    using Numbers = std::vector<double>;
    WriteProperty(json_, "p", track, options_.qualityLevel, [](const model::Placement& p) {
      const MatrixParts parts = Decompose(p.matrix);
      return Numbers{parts.translateX, parts.translateY};
    });
    WriteProperty(json_, "s", track, options_.qualityLevel, [](const model::Placement& p) {
      const MatrixParts parts = Decompose(p.matrix);
      return Numbers{parts.scaleX * 100, parts.scaleY * 100};
    });
    const bool turns = std::any_of(track.keys.begin(), track.keys.end(), [](const PlacementKey& k) {
      const MatrixParts parts = Decompose(k.placement->matrix);
      return parts.rotateDegrees != 0 || parts.skewXDegrees != 0;
    });
    if (turns) {
      WriteProperty(json_, "r", track, options_.qualityLevel, [](const model::Placement& p) {
        return Numbers{Decompose(p.matrix).rotateDegrees};
      });
      // Lottie skews the other way round from SVG's skewX.
      WriteProperty(json_, "sk", track, options_.qualityLevel, [](const model::Placement& p) {
        return Numbers{0 - Decompose(p.matrix).skewXDegrees};
      });
      StaticNumber(json_, "sa", 0);
    }
    // A plain glyph's fill is opaque in its asset and a styled one's parts keep their own
    // opacity: the layer fades either as the colour transform says.
    WriteProperty(json_, "o", track, options_.qualityLevel, [&shape](const model::Placement& p) {
      const uint8_t opacity = shape.style.plain()
                                  ? model::Transformed(shape.color, p.colorTransform).a
                                  : FadeOf(p.colorTransform);
      return Numbers{opacity * 100 / 255.0};
    });
    json_.EndObject();
    json_.EndObject();
  }

  void WriteBackground(int width, int height) {
    const model::Rgb background = movie_.background.value_or(model::Rgb{255, 255, 255});
    const bool solid = background_ == BackgroundLayer::kSolid;
    json_.StartObject();
    json_.Key("ty");
    json_.Int(solid ? 1 : 4);
    json_.Key("nm");
    json_.String("background");
    json_.Key("ind");
    json_.Uint(static_cast<unsigned>(movie_.characters.size() + 1));
    if (solid) {
      json_.Key("sc");
      json_.String(HexColor(background).c_str());
      json_.Key("sw");
      json_.Int(width);
      json_.Key("sh");
      json_.Int(height);
    } else {
      WriteRectangle(background, width, height);
    }
    json_.Key("ip");
    json_.Int(0);
    json_.Key("op");
    json_.Double(frames_);
    json_.Key("st");  // lottie-web needs a start time on every layer
    json_.Int(0);
    json_.Key("ks");
    json_.StartObject();
    StaticVector(json_, "a", {0, 0});
    StaticVector(json_, "p", {0, 0});
    StaticVector(json_, "s", {100, 100});
    StaticNumber(json_, "r", 0);
    StaticNumber(json_, "o", 100);
    json_.EndObject();
    json_.EndObject();
  }

  // The stage's rectangle filled with the background, as a shape layer's shapes.
  void WriteRectangle(model::Rgb color, int width, int height) {
    json_.Key("shapes");
    json_.StartArray();
    json_.StartObject();
    json_.Key("ty");
    json_.String("rc");
    StaticVector(json_, "p", {width / 2.0, height / 2.0});
    StaticVector(json_, "s", {static_cast<double>(width), static_cast<double>(height)});
    StaticNumber(json_, "r", 0);
    json_.EndObject();
    json_.StartObject();
    json_.Key("ty");
    json_.String("fl");
    StaticVector(json_, "c", {color.r / 255.0, color.g / 255.0, color.b / 255.0, 1});
    StaticNumber(json_, "o", 100);
    json_.Key("r");
    json_.Int(1);
    json_.EndObject();
    json_.EndArray();
  }

  const model::Movie& movie_;
  const ExportOptions& options_;
  const BackgroundLayer background_;
  const Timing timing_;
  const std::vector<CharacterTrack> tracks_;
  const double frames_;  // the animation's length in frames, the hold included
  std::vector<AssetChoice> choices_;
  rapidjson::StringBuffer buffer_;
  JsonWriter json_{buffer_};
};

}  // namespace

std::string LottieDocument(const model::Movie& movie, const ExportOptions& options,
                           const std::string& name, const ExportProgress& progress,
                           BackgroundLayer background) {
  return AnimationWriter(movie, options, background).Write(name, progress);
}

}  // namespace vq::exports::lottie
