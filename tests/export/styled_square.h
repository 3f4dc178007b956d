#pragma once
// A styled square for the vector formats' tests: every part of a style at once, at lengths
// that are easy to find in a document (outline units are 1/64 pixel).

#include "tests/support/square_movie.h"

#include <array>

namespace vq::test {

/// A green outline 2 px wide, a half-opaque black shadow 3 px right and 4 px down with a
/// 4 px blur, and a yellow-to-blue gradient from the square's top to its bottom (10 px).
inline model::GlyphStyle FullStyle() {
  model::GlyphStyle style;
  style.outline = model::Stroke{{0, 255, 0, 255}, 128};
  style.shadow = model::Shadow{{0, 0, 0, 128}, 192, 256, 256};
  style.gradient = model::Gradient{{255, 255, 0, 255}, {0, 0, 255, 255}, 0, 640};
  return style;
}

/// A 60 x 40 stage at 10 frames per second with one red 10 px square shape in `style`, shown
/// by character 1 at (10, 10) and character 2 at (40, 10); nothing changes after frame 0.
inline model::Movie StyledSquares(const model::GlyphStyle& style) {
  model::Movie movie = SquareMovie(60, 40, 10, {{SquareOutline(10), {255, 0, 0, 255}}});
  movie.shapes[0].style = style;
  movie.characters = {{0}, {0}};
  movie.frames.resize(2);
  movie.frames[0].changes = {{1, Place(10, 10)}, {2, Place(40, 10)}};
  return movie;
}

/// StyledSquares in the full style where character 2 turns redder in frame 1 and fades to a
/// quarter in frame 2 as well.
inline model::Movie ReddeningThenFadingSquare() {
  model::Movie movie = StyledSquares(FullStyle());
  model::ColorTransform redder;
  redder.add = std::array<int16_t, 4>{100, 0, 0, 0};
  model::ColorTransform redderFading = redder;
  redderFading.mult = std::array<model::Fixed8, 4>{256, 256, 256, 64};
  movie.frames[1].changes = {{2, Place(40, 10, 1, redder)}};
  movie.frames.resize(3);
  movie.frames[2].changes = {{2, Place(40, 10, 1, redderFading)}};
  return movie;
}

}  // namespace vq::test
