/*
 * Composites a coverage mask onto the picture in one colour. The mask's rectangle, shifted by the
 * offset, is clipped to the picture's bounds.
 */
#include "render/mask.h"

#include "render/blend.h"

#include <algorithm>
#include <cstddef>

namespace vq::render {

void PaintMask(const Mask& mask, int dx, int dy, model::Rgba color, Image& picture) {
  if (color.a == 0) return;
  const uint8_t opaque[4] = {color.r, color.g, color.b, 255};
  const uint32_t colour = Word(opaque);
  const int left = mask.left + dx, top = mask.top + dy;
  // With left -3, a width of 10 and a picture width of 5, x runs from 0 to 5.
  const int x0 = std::max(left, 0), x1 = std::min(left + mask.width, picture.width);
  const int y0 = std::max(top, 0), y1 = std::min(top + mask.height, picture.height);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* coverage = mask.values.data() + static_cast<std::size_t>(y - top) * mask.width;
    uint8_t* row = picture.row(y);
    for (int x = x0; x < x1; ++x) {
      // The colour's alpha scaled by coverage: 255 copies the opaque colour outright and 0 leaves
      // the pixel alone.
      const uint32_t alpha = Div255(color.a * uint32_t{coverage[x - left]});
      if (alpha == 255) {
        std::copy(opaque, opaque + 4, row + x * 4);
      } else if (alpha != 0) {
        Blend(row + x * 4, colour, alpha);
      }
    }
  }
}

}  // namespace vq::render
