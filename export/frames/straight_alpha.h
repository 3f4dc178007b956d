#pragma once
// Premultiplied pictures, as they are drawn, turned into the straight alpha that image and
// video formats store.

#include <cstdint>
#include <span>

namespace exports {

/// Each colour channel divided by the alpha again, rounded; a pixel with alpha 0 becomes
/// 0, 0, 0, 0. `straight` holds as many bytes as `premultiplied`.
void ToStraightAlpha(std::span<const uint8_t> premultiplied, std::span<uint8_t> straight);

}  // namespace exports
