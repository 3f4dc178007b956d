#include "render/image.h"

#include <algorithm>

namespace render {

Image StraightAlpha(const Image& premultiplied) {
  Image straight = premultiplied;
  for (std::size_t i = 0; i < straight.pixels.size(); i += 4) {
    const unsigned alpha = straight.pixels[i + 3];
    if (alpha == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      straight.pixels[i + c] =
          alpha == 0 ? 0
                     : static_cast<uint8_t>(
                           std::min(255u, (straight.pixels[i + c] * 255u + alpha / 2) / alpha));
    }
  }
  return straight;
}

}  // namespace render
