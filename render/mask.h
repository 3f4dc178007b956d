#pragma once
// Coverage held apart from the picture, to be worked on (blurred) before it is painted.

#include "model/units.h"
#include "render/image.h"

#include <cstdint>
#include <vector>

namespace vq::render {

/// Coverage of a rectangle of the picture plane, one byte a pixel (255 is covered), rows from
/// the top: the pixel at (left + x, top + y) of the picture is values[y * width + x].
struct Mask {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> values;
};

/// Composites `color` (straight alpha) over `picture` where the mask, moved by (dx, dy) pixels,
/// covers it, "source over", the colour's alpha weighted by the coverage. Parts of the mask off
/// the picture are left out.
void PaintMask(const Mask& mask, int dx, int dy, model::Rgba color, Image& picture);

}  // namespace vq::render
