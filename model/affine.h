#pragma once
// Affine transforms in floating point, for the outputs that draw a movie: a placement's matrix
// taken from its fixed-point units into pixels, composed with the scale of a picture.

#include "model/units.h"

namespace vq::model {

/// x' = xx * x + xy * y + dx, y' = yx * x + yy * y + dy.
struct Affine {
  double xx = 1, xy = 0, yx = 0, yy = 1;
  double dx = 0, dy = 0;

  struct Point {
    double x = 0, y = 0;
  };
  constexpr Point Apply(Point p) const {
    return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy};
  }

  /// A uniform scale about the origin.
  static constexpr Affine Scale(double factor) { return {factor, 0, 0, factor, 0, 0}; }
};

/// The transform that applies `second` after `first`.
constexpr Affine operator*(const Affine& second, const Affine& first) {
  return {second.xx * first.xx + second.xy * first.yx,
          second.xx * first.xy + second.xy * first.yy,
          second.yx * first.xx + second.yy * first.yx,
          second.yx * first.xy + second.yy * first.yy,
          second.xx * first.dx + second.xy * first.dy + second.dx,
          second.yx * first.dx + second.yy * first.dy + second.dy};
}

/// A placement's matrix as a transform from a shape's outline units (1/64 pixel) to stage
/// pixels. The player reads shapes in twips, so the matrix's 16.16 terms act on pixels as
/// they are and only the translation changes unit.
constexpr Affine OutlineToStage(const Matrix& m) {
  constexpr double kFixed = 65536.0, kOutline = 64.0;
  return {m.scaleX / kFixed / kOutline,
          m.rotateSkew1 / kFixed / kOutline,
          m.rotateSkew0 / kFixed / kOutline,
          m.scaleY / kFixed / kOutline,
          m.translateX.pixels(),
          m.translateY.pixels()};
}

}  // namespace vq::model
