#pragma once
// How a build times its movie: the choreography's length and time curve, and how long its
// first and last frames are held. Left at their defaults, the effect's own frames as ever.

#include "engine/retiming.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vq::app {

/// The longest duration, delay or hold.
inline constexpr double kLongestTimingSeconds = 3600;

struct MovieTiming {
  std::optional<double> durationSeconds;      // the choreography stretched or compressed to this
  engine::Ease ease = engine::Ease::kLinear;  // the time curve over the choreography
  double delaySeconds = 0;                    // the first frame shown this long before it starts
  double holdSeconds = 0;                     // the last frame shown this long after it ends

  /// Whether the choreography is played on a clock of its own rather than frame for frame.
  bool Retimes() const { return durationSeconds.has_value() || ease != engine::Ease::kLinear; }
};

/// The whole frames that last seconds at framesPerSecond, as the movie holds that rate:
/// round(seconds × rate).
int64_t FramesLasting(double seconds, int32_t framesPerSecond);

/// The hold as the exports show it: the whole frames the movie repeats, so that every output
/// of a build ends at the same moment.
double HoldSecondsInFrames(const MovieTiming& timing, int32_t framesPerSecond);

/// Why a movie cannot be timed so at framesPerSecond, or "" when it can: a duration so short
/// that it rounds to no frame at all.
std::string TimingRefusal(const MovieTiming& timing, int32_t framesPerSecond);

}  // namespace vq::app
