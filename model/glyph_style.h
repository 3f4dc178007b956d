#pragma once
// How a glyph is drawn beyond its flat fill: an outline around it, a shadow under it, a
// gradient across it. Lengths are in the units of the glyph's outline (1/64 pixel of the shape
// at scale 1), so the styles move, scale and turn with the glyph.

#include "model/units.h"

#include <optional>

namespace vq::model {

/// A stroke around the glyph, outside its fill so the letter keeps its weight; round joins.
struct Stroke {
  Rgba color;
  long width = 0;  // from the glyph's edge outward
  auto operator<=>(const Stroke&) const = default;
};

/// A copy of the glyph (its fill and its outline) under it, offset and softened.
struct Shadow {
  Rgba color;
  long dx = 0, dy = 0;
  long blur = 0;  // the blur's radius: a Gaussian of standard deviation blur / 2; 0 is sharp
  auto operator<=>(const Shadow&) const = default;
};

/// A vertical linear gradient in place of the flat fill, from top at topY to bottom at bottomY
/// (the glyph's cell, so that the letters of a line share one band); beyond them the end
/// colours hold.
struct Gradient {
  Rgba top, bottom;
  long topY = 0, bottomY = 0;
  auto operator<=>(const Gradient&) const = default;
};

struct GlyphStyle {
  std::optional<Stroke> outline;
  std::optional<Shadow> shadow;
  std::optional<Gradient> gradient;

  bool plain() const { return !outline && !shadow && !gradient; }
  auto operator<=>(const GlyphStyle&) const = default;
};

}  // namespace vq::model
