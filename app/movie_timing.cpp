/*
 * Turns seconds into whole frames at the rate the movie actually stores, the 8.8 fixed-point value
 * from calls::FrameRate8_8, rather than the integer asked for. It uses those frames to express the
 * hold in seconds and to refuse a duration that rounds to no frame.
 */
#include "app/movie_timing.h"

#include "calls/call_units.h"

#include <cmath>
#include <sstream>

namespace vq::app {

namespace {

// 8.8 fixed point holds 256 units per frame per second.
double MovieRate(int32_t framesPerSecond) { return calls::FrameRate8_8(framesPerSecond) / 256.0; }

}  // namespace

int64_t FramesLasting(double seconds, int32_t framesPerSecond) {
  // llround takes halves away from zero: 0.02 s at an exact 25 fps is 0.5 frames, which gives 1.
  return std::llround(seconds * MovieRate(framesPerSecond));
}

double HoldSecondsInFrames(const MovieTiming& timing, int32_t framesPerSecond) {
  // One division of whole numbers: a hold of whole frames comes back as the seconds given.
  return static_cast<double>(FramesLasting(timing.holdSeconds, framesPerSecond) * 256) /
         calls::FrameRate8_8(framesPerSecond);
}

std::string TimingRefusal(const MovieTiming& timing, int32_t framesPerSecond) {
  // Having no duration, or one that lasts at least one frame, is no refusal.
  if (!timing.durationSeconds || FramesLasting(*timing.durationSeconds, framesPerSecond) > 0) {
    return {};
  }
  std::ostringstream text;
  text << "a duration of " << *timing.durationSeconds << " s is no whole frame at "
       << MovieRate(framesPerSecond) << " frames per second; the shortest is one frame, "
       << 1 / MovieRate(framesPerSecond) << " s";
  return text.str();
}

}  // namespace vq::app
