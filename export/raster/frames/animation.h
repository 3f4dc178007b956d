#pragma once
// An animation as the raster and video encoders take it: equally sized pictures, drawn one at
// a time on request so that no encoder holds them all, and how long each is shown.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace vq::exports {

/// Frames per second as an exact fraction: a movie's 8.8 fixed-point rate is {rate, 256}.
struct FrameRate {
  int64_t numerator = 25;
  int64_t denominator = 1;
};

struct Animation {
  int width = 0;  // pixels of every picture
  int height = 0;
  FrameRate rate;
  std::size_t frameCount = 0;
  double holdSeconds = 0;    // the last frame shows this much longer
  bool loop = true;          // the animation starts again after its end
  bool transparent = false;  // the pictures' alpha is kept where the format carries it
  int qualityLevel = 0;      // how far below its best the encoder goes (quality_levels.h)

  /// The picture of a frame: RGBA with premultiplied alpha, rows from the top, width * 4
  /// bytes a row, valid until the next call. Frames are asked for in order from the first,
  /// and an encoder that needs two passes asks for them in order once more.
  std::function<std::span<const uint8_t>(std::size_t frame)> picture;
};

}  // namespace vq::exports
