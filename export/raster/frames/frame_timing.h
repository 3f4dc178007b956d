#pragma once
// When each frame of an animation starts, in the whole units a format counts time in.

#include "export/raster/frames/animation.h"

#include <cstddef>
#include <cstdint>

namespace vq::exports {

/// The start of frame `frame` in units of 1/unitsPerSecond s, rounded to the nearest unit.
/// Rounding each start rather than each length keeps the total true: at 30 frames per second
/// in 1/100 s the lengths run 3, 3, 4, 3, 3, 4...
int64_t FrameStart(FrameRate rate, std::size_t frame, int64_t unitsPerSecond);

/// The end of the animation, last frame and hold included, in the same units.
int64_t AnimationEnd(const Animation& animation, int64_t unitsPerSecond);

/// How many repeats of the last frame show it for about the hold time, for formats whose
/// frames all last the same.
std::size_t HoldFrames(const Animation& animation);

/// Throws std::invalid_argument with a message for the user when the animation cannot be
/// encoded at all: no pictures, no frames, or no positive frame rate or hold time.
void CheckAnimation(const Animation& animation);

}  // namespace vq::exports
