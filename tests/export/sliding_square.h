#pragma once
// A small animation to export while no movie is needed: a square with soft edges slides over
// a flat background, as a character of text would, half covered by a translucent bar.

#include "export/raster/frames/animation.h"

#include <cstdint>
#include <vector>

namespace vq::exports {

struct SlidingSquare {
  int width = 128;
  int height = 72;
  std::size_t frames = 10;
  exports::FrameRate rate{25, 1};
  bool transparent = false;

  /// The premultiplied picture of a frame, as the renderer would draw it.
  std::vector<uint8_t> Picture(std::size_t frame) const;

  /// The animation, drawing each picture when asked and counting how often it was asked.
  exports::Animation AsAnimation(std::size_t* picturesDrawn = nullptr) const;
};

}  // namespace vq::exports
