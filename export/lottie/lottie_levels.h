#pragma once
// The steps a Lottie document takes below its best, as a size cap searches them: first fewer
// decimal places in its path points and keyframe values, so that each number is shorter and
// more of a character's held keys come out equal and merge; then keys that may stray from the
// movie's values by a tolerance, so that runs of held keys become a few straight lines.
// Colours keep their places: a colour's 0..1 fractions lose whole shades at two.

#include "export/export_format.h"

#include <array>
#include <string>

namespace vq::exports::lottie {

struct LottieLevel {
  int decimals = 4;
  // How far a keyframe value may stray from the movie's at any frame, in its own unit (pixels,
  // percent, degrees); 0 keeps every held key.
  double tolerance = 0;
};

// Level 0 writes the numbers as they are, which the writer cuts to 4 places; the levels above
// round.
inline constexpr std::array kLottieLevels{
    LottieLevel{4, 0},    LottieLevel{3, 0},   LottieLevel{2, 0}, LottieLevel{1, 0},
    LottieLevel{1, 0.25}, LottieLevel{1, 0.5}, LottieLevel{1, 1}, LottieLevel{1, 2},
};

/// The level's entry (the last one's for a level past the table).
LottieLevel LottieLevelOf(int level);

/// value as level writes a path point or keyframe value: unchanged at level 0, rounded to the
/// level's places above it.
double AtLevel(double value, int level);

/// What a level keeps, as a person reads it: "Lottie 1 decimal place, keys within 0.5".
std::string DescribeLottieLevel(int level, const ExportOptions& options);

}  // namespace vq::exports::lottie
