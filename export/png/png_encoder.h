#pragma once
// Pictures as PNG files.

#include "render/image.h"

#include <cstdint>
#include <vector>

namespace vq::exports::png {

/// The bytes of a PNG file showing the picture: 8 bits a channel, RGB when every pixel is
/// opaque, else RGBA with straight alpha. Throws std::runtime_error if libpng fails.
std::vector<uint8_t> EncodePng(const render::Image& picture);

}  // namespace vq::exports::png
