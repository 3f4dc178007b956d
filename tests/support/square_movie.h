#pragma once
// Hand-made movies of squares: shapes whose every pixel is known, so a picture of any frame
// can be worked out exactly and compared with what a renderer or a player draws.

#include "model/movie.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vq::test {

/// A side x side pixel square (outline units are 1/64 pixel) from (0, 0), clockwise on
/// screen, optionally with a hole (a second contour) in its middle third.
inline model::GlyphOutline SquareOutline(long side = 10, bool hole = false) {
  using Element = model::GlyphOutline::Element;
  model::GlyphOutline outline;
  const auto contour = [&outline](long left, long top, long size) {
    const long l = left * 64, t = top * 64, r = (left + size) * 64, b = (top + size) * 64;
    outline.elements.insert(
        outline.elements.end(),
        {Element::MoveTo, Element::LineTo, Element::LineTo, Element::LineTo, Element::LineTo});
    outline.points.insert(outline.points.end(), {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
  };
  contour(0, 0, side);
  if (hole) contour(side / 3, side / 3, side / 3);
  outline.clockwise = true;
  return outline;
}

/// A placement at (x, y) pixels, scaled, with an optional colour transform.
inline model::Placement Place(double x, double y, double scale = 1,
                              model::ColorTransform color = {}) {
  model::Placement placement;
  placement.matrix.scaleX = placement.matrix.scaleY = static_cast<model::Fixed16>(scale * 65536);
  placement.matrix.translateX = model::Twips{static_cast<int32_t>(x * 20)};
  placement.matrix.translateY = model::Twips{static_cast<int32_t>(y * 20)};
  placement.colorTransform = color;
  return placement;
}

/// An alpha multiply: the character shown at alpha / 256 of its opacity.
inline model::ColorTransform Alpha(int16_t alpha) {
  model::ColorTransform transform;
  transform.mult = std::array<model::Fixed8, 4>{256, 256, 256, alpha};
  return transform;
}

/// An outline filled with a flat colour: a plain shape.
struct FilledOutline {
  model::GlyphOutline outline;
  model::Rgba color;
};

/// A movie of the given size and rate on a blue background with one plain shape per outline;
/// no characters and no frames yet.
inline model::Movie SquareMovie(int width, int height, int framesPerSecond,
                                std::vector<FilledOutline> shapes) {
  model::Movie movie;
  movie.width = model::Twips::FromPixels(width);
  movie.height = model::Twips::FromPixels(height);
  movie.frameRate8_8 = static_cast<uint16_t>(framesPerSecond * 256);
  movie.background = model::Rgb{0, 0, 255};
  for (FilledOutline& shape : shapes) {
    movie.shapes.push_back({std::move(shape.outline), shape.color, {}});
  }
  return movie;
}

/// A 40 x 30 stage with one 10 x 10 square shape per colour and one character per shape,
/// numbered in the order of the colours; nothing placed yet and no frames.
inline model::Movie SquareMovie(std::initializer_list<model::Rgba> colors) {
  model::Movie movie;
  movie.width = model::Twips::FromPixels(40);
  movie.height = model::Twips::FromPixels(30);
  for (const model::Rgba& color : colors) {
    movie.characters.push_back({static_cast<uint32_t>(movie.shapes.size())});
    movie.shapes.push_back({SquareOutline(), color, {}});
  }
  return movie;
}

inline constexpr model::Rgba kRed{255, 0, 0, 255};
inline constexpr model::Rgba kBlue{0, 0, 255, 255};

}  // namespace vq::test
