#pragma once
// A movie as plain data: the stage, the shapes, and what every frame changes. Every output
// (the SWF file, the frame renderer, the exporters) reads this one model.

#include "model/glyph_style.h"
#include "model/outline.h"
#include "model/units.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq::model {

/// A character's look: a glyph outline (1/64 pixel, origin at the top-left of its cell, as a
/// library shape shows it at scale 1) filled with one colour, drawn in its style.
struct Shape {
  GlyphOutline outline;
  Rgba color;
  GlyphStyle style;  // plain: the flat fill alone
};

/// A character made by the movie: the shape it shows, or none for one that draws nothing (a
/// space). Characters are numbered from 1 in the order they were made; character n stands at
/// depth n, so a higher number is drawn over a lower one.
struct Character {
  std::optional<uint32_t> shape;  // index into Movie::shapes
};

/// One character placed anew in a frame: its whole placement replaces the one it had.
struct PlacementChange {
  uint32_t character = 0;  // from 1
  Placement placement;
};

/// A frame: the changes made in it, in call order. Characters it does not name keep their
/// placement; a character never placed is not shown. The movie library's calls give at most
/// one change per character and frame: the last placement asked for, at the place of the
/// first.
struct Frame {
  std::vector<PlacementChange> changes;
};

struct Movie {
  Twips width = Twips::FromPixels(1);
  Twips height = Twips::FromPixels(1);
  uint16_t frameRate8_8 = 1;      // frames per second in 8.8 fixed-point
  std::optional<Rgb> background;  // none: the player's own (white)
  std::vector<Shape> shapes;
  std::vector<Character> characters;
  std::vector<Frame> frames;
  std::string text;  // what the movie spells, UTF-8: a page's words for the picture
};

}  // namespace vq::model
