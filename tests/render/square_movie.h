#pragma once
// Small hand-made movies for the renderer's tests: squares of 10 by 10 pixels.

#include "model/movie.h"
#include "render/image.h"

#include <array>
#include <cstdint>

namespace render::testing {

/// A square outline from (0, 0) to (size, size) pixels, clockwise on screen.
inline model::GlyphOutline Square(long size = 10) {
  const long s = size * 64;
  model::GlyphOutline outline;
  using E = model::GlyphOutline::Element;
  outline.elements = {E::MoveTo, E::LineTo, E::LineTo, E::LineTo, E::LineTo};
  outline.points = {{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}};
  outline.clockwise = true;
  return outline;
}

/// A placement that moves a shape by whole pixels and scales it.
inline model::Placement Place(double x, double y, double scale = 1.0) {
  model::Placement placement;
  placement.matrix.scaleX = placement.matrix.scaleY = static_cast<model::Fixed16>(scale * 65536.0);
  placement.matrix.translateX = model::Twips{static_cast<int32_t>(x * 20)};
  placement.matrix.translateY = model::Twips{static_cast<int32_t>(y * 20)};
  return placement;
}

/// A 40 x 30 stage with one square shape per colour and one character per shape, numbered
/// in the order of the colours; nothing placed yet and no frames.
inline model::Movie SquareMovie(std::initializer_list<model::Rgba> colors) {
  model::Movie movie;
  movie.width = model::Twips::FromPixels(40);
  movie.height = model::Twips::FromPixels(30);
  for (const model::Rgba& color : colors) {
    movie.characters.push_back({static_cast<uint32_t>(movie.shapes.size())});
    movie.shapes.push_back({Square(), color});
  }
  return movie;
}

using Pixel = std::array<int, 4>;

inline Pixel At(const Image& image, int x, int y) {
  const uint8_t* p = image.row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline constexpr model::Rgba kRed{255, 0, 0, 255};
inline constexpr model::Rgba kBlue{0, 0, 255, 255};
inline constexpr Pixel kWhitePixel{255, 255, 255, 255};
inline constexpr Pixel kRedPixel{255, 0, 0, 255};
inline constexpr Pixel kBluePixel{0, 0, 255, 255};

}  // namespace render::testing
