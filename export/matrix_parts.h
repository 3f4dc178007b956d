#pragma once
// A placement's matrix as the vector formats state it: translate, rotate, skew and scale, the
// steps both SVG and Lottie transforms are made of.

#include "model/units.h"

namespace vq::exports {

/// A matrix as translate(x, y) * rotate(degrees) * skewX(degrees) * scale(x, y), with y
/// downward and angles clockwise on screen. A matrix that flattens the shape to a line or a
/// point (it then covers no area) comes as a scale of 0.
struct MatrixParts {
  double translateX = 0, translateY = 0;  // pixels
  double rotateDegrees = 0;
  double skewXDegrees = 0;
  double scaleX = 1, scaleY = 1;
};
MatrixParts Decompose(const model::Matrix& matrix);

}  // namespace vq::exports
