#include "export/matrix_parts.h"

#include <cmath>
#include <numbers>

namespace vq::exports {
namespace {

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

MatrixParts Decompose(const model::Matrix& matrix) {
  // x' = a x + c y + tx, y' = b x + d y + ty. Rotating the first column onto the x axis
  // leaves an upper triangle [[sx, m], [0, sy]], which is skewX(atan(m / sy)) * scale(sx, sy).
  const double a = matrix.scaleX / 65536.0, b = matrix.rotateSkew0 / 65536.0;
  const double c = matrix.rotateSkew1 / 65536.0, d = matrix.scaleY / 65536.0;
  MatrixParts parts;
  parts.translateX = matrix.translateX.pixels();
  parts.translateY = matrix.translateY.pixels();
  if (b == 0 && c == 0) {  // the effects' own case, kept exact
    parts.scaleX = a;
    parts.scaleY = d;
    return parts;
  }
  const double sx = std::hypot(a, b);
  const double sy = sx == 0 ? 0 : (a * d - b * c) / sx;
  if (sx == 0 || sy == 0) {
    parts.scaleX = parts.scaleY = 0;
    return parts;
  }
  parts.rotateDegrees = Degrees(std::atan2(b, a));
  parts.skewXDegrees = Degrees(std::atan(((a * c + b * d) / sx) / sy));
  parts.scaleX = sx;
  parts.scaleY = sy;
  return parts;
}

}  // namespace vq::exports
