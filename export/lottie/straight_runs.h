#pragma once
// A layer property's held keys traded for fewer: runs of them drawn as straight lines, within
// a tolerance of the values they replace.

#include <cstdint>
#include <vector>

namespace vq::exports::lottie {

/// A keyframe of an animated property.
struct PropertyKey {
  uint32_t frame = 0;
  std::vector<double> value;
  bool toNext = false;  // the value moves in a straight line to the next key's; else it holds
};

/// held (held keys, frames rising, values of one length) as the fewest keys found going
/// forward, held or joined by straight lines (each passing at least one key), whose values at
/// every whole frame from the first key to the last lie within tolerance of the held ones,
/// number by number. A tolerance of 0 or less keeps the keys as they are.
std::vector<PropertyKey> StraightRuns(const std::vector<PropertyKey>& held, double tolerance);

}  // namespace vq::exports::lottie
