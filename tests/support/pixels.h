#pragma once
// One pixel of a rendered picture, read as premultiplied RGBA.

#include "render/image.h"

#include <array>
#include <cstdint>

namespace vq::test {

using Pixel = std::array<int, 4>;

inline Pixel At(const render::Image& image, int x, int y) {
  const uint8_t* p = image.row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline constexpr Pixel kWhitePixel{255, 255, 255, 255};
inline constexpr Pixel kRedPixel{255, 0, 0, 255};
inline constexpr Pixel kBluePixel{0, 0, 255, 255};

}  // namespace vq::test
