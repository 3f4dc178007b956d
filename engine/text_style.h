#pragma once
// How the text is drawn beyond its font's colour: outline, shadow, a box behind each line and
// a gradient, as the user sets them (lengths in movie pixels at the text's size).

#include "model/units.h"

#include <cstdint>
#include <optional>

namespace vq::engine {

/// The largest width, offset, blur, padding or radius a style takes, in pixels.
inline constexpr int32_t kMaxStylePixels = 1000;

struct OutlineStyle {
  model::Rgba color;
  int32_t width = 2;
  bool operator==(const OutlineStyle&) const = default;
};

struct ShadowStyle {
  model::Rgba color;
  int32_t dx = 2, dy = 2;
  int32_t blur = 0;
  bool operator==(const ShadowStyle&) const = default;
};

/// A filled rectangle behind each line, shown for the whole movie.
struct BoxStyle {
  model::Rgba color;
  int32_t padding = 0;
  int32_t radius = 0;
  bool operator==(const BoxStyle&) const = default;
};

/// A vertical gradient across each glyph in place of the font's colour.
struct GradientStyle {
  model::Rgba top, bottom;
  bool operator==(const GradientStyle&) const = default;
};

/// None set: the text as it has always been drawn, by exactly the same calls.
struct TextStyle {
  std::optional<OutlineStyle> outline;
  std::optional<ShadowStyle> shadow;
  std::optional<BoxStyle> box;
  std::optional<GradientStyle> gradient;
  bool operator==(const TextStyle&) const = default;
};

}  // namespace vq::engine
