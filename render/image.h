#pragma once
// A picture as the renderer draws it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vq::render {

/// An RGBA picture, 8 bits a channel in the order red, green, blue, alpha, rows from the top,
/// with premultiplied alpha: each colour channel is already multiplied by the alpha (an
/// opaque picture reads the same either way).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  Image() = default;
  /// A transparent picture: every byte 0.
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {}
  /// A picture with every pixel `fill` (premultiplied RGBA), each byte written once.
  Image(int w, int h, std::array<uint8_t, 4> fill);

  uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
  const uint8_t* row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * width * 4;
  }
};

/// Premultiplied RGBA pixels in the straight alpha that image and video files hold: each
/// colour channel divided by the alpha again, rounded (a pixel with alpha 0 becomes
/// 0, 0, 0, 0). `straight` holds as many bytes as `premultiplied`.
void ToStraightAlpha(std::span<const uint8_t> premultiplied, std::span<uint8_t> straight);

/// The same picture with straight alpha, as PNG files hold it.
Image StraightAlpha(const Image& premultiplied);

}  // namespace vq::render
