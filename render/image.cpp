#include "render/image.h"

#include <algorithm>

namespace vq::render {

void ToStraightAlpha(std::span<const uint8_t> premultiplied, std::span<uint8_t> straight) {
  for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
    const unsigned alpha = premultiplied[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      straight[i + c] = alpha == 0 ? 0
                                   : static_cast<uint8_t>(std::min(
                                         255u, (premultiplied[i + c] * 255u + alpha / 2) / alpha));
    }
    straight[i + 3] = static_cast<uint8_t>(alpha);
  }
}

Image StraightAlpha(const Image& premultiplied) {
  Image straight(premultiplied.width, premultiplied.height);
  ToStraightAlpha(premultiplied.pixels, straight.pixels);
  return straight;
}

}  // namespace vq::render
