#include "model/color_transform.h"

#include <algorithm>
#include <array>

namespace vq::model {

Rgba Transformed(Rgba color, const ColorTransform& transform) {
  std::array<int, 4> channels{color.r, color.g, color.b, color.a};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // The product is divided with the remainder dropped toward minus infinity, as an
    // arithmetic shift does in the player.
    if (transform.mult) channels[i] = (channels[i] * (*transform.mult)[i]) >> 8;
    if (transform.add) channels[i] += (*transform.add)[i];
    channels[i] = std::clamp(channels[i], 0, 255);
  }
  return {static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
          static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3])};
}

}  // namespace vq::model
