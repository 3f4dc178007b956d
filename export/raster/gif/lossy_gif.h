#pragma once
// A whole GIF file made smaller by lossy LZW: every frame's image data coded again
// (lossy_lzw.h), every other block copied as it stands.

#include <cstdint>
#include <span>
#include <vector>

namespace vq::exports {

/// The GIF with each frame's pixels coded within `threshold` (an RGB distance) of their
/// colours over the frame's palette, where the next frame draws them anew (so that no
/// approximation stays on the canvas); the transparent index, and the last frame, kept exact.
/// At 0 every pixel decodes as before. Throws std::runtime_error on bytes that are not a whole
/// GIF, or an interlaced frame.
std::vector<uint8_t> RecodeGifLossy(std::span<const uint8_t> gif, int threshold);

}  // namespace vq::exports
