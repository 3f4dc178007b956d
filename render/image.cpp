#include "render/image.h"

#include <algorithm>

namespace vq::render {

// The picture is the largest thing a frame writes: rather than zero its bytes and then paint
// them, one row is painted and the others copied from it as the storage is laid down.
Image::Image(int w, int h, std::array<uint8_t, 4> fill) : width(w), height(h) {
  if (std::equal(fill.begin() + 1, fill.end(), fill.begin())) {
    // One byte over and over, as in opaque white: memset's speed, the fastest there is.
    pixels.assign(static_cast<std::size_t>(w) * h * 4, fill[0]);
    return;
  }
  std::vector<uint8_t> line(static_cast<std::size_t>(w) * 4);
  for (std::size_t x = 0; x < line.size(); x += 4) std::copy(fill.begin(), fill.end(), &line[x]);
  pixels.reserve(line.size() * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) pixels.insert(pixels.end(), line.begin(), line.end());
}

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
