/*
 * Turns frame indices and the hold into whole time units for formats that stamp each frame, and
 * counts hold repeats for formats of equal frames. CheckAnimation rejects what would make these
 * divisions meaningless.
 */
#include "export/raster/frames/frame_timing.h"

#include "export/export_limits.h"

#include <cmath>
#include <stdexcept>

namespace vq::exports {

int64_t FrameStart(FrameRate rate, std::size_t frame, int64_t unitsPerSecond) {
  // At {7500, 256} fps, frame 3 in hundredths: 3 * 256 / 7500 = 0.1024 s, so 10.24 rounds to 10.
  const long double seconds = static_cast<long double>(frame) * rate.denominator / rate.numerator;
  return std::llround(seconds * unitsPerSecond);
}

int64_t AnimationEnd(const Animation& animation, int64_t unitsPerSecond) {
  return FrameStart(animation.rate, animation.frameCount, unitsPerSecond) +
         std::llround(animation.holdSeconds * unitsPerSecond);
}

std::size_t HoldFrames(const Animation& animation) {
  const double frames = animation.holdSeconds * static_cast<double>(animation.rate.numerator) /
                        static_cast<double>(animation.rate.denominator);
  // A hold of 1.5 s at 7500/256 fps is 43.9 frames, rounded to 44.
  return static_cast<std::size_t>(std::llround(frames));
}

void CheckAnimation(const Animation& animation) {
  if (animation.width <= 0 || animation.height <= 0) {
    throw std::invalid_argument("the movie has no pixels to export");
  }
  if (animation.frameCount == 0) throw std::invalid_argument("the movie has no frames");
  if (animation.rate.numerator <= 0 || animation.rate.denominator <= 0) {
    throw std::invalid_argument("a movie at 0 frames per second cannot be played as an animation");
  }
  // Written as a negation so that a NaN hold fails too.
  if (!(animation.holdSeconds >= 0 && animation.holdSeconds <= kMaxHoldSeconds)) {
    throw std::invalid_argument("the hold at the end is 0 to 3600 seconds");
  }
}

}  // namespace vq::exports
