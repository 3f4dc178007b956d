#include "export/lottie/straight_runs.h"

#include <cmath>
#include <cstddef>

namespace vq::exports::lottie {
namespace {

// Whether the line from held[from] to held[to] stays within tolerance of the held values at
// every whole frame between them.
bool LineFits(const std::vector<PropertyKey>& held, std::size_t from, std::size_t to,
              double tolerance) {
  const PropertyKey &start = held[from], &end = held[to];
  const double span = static_cast<double>(end.frame - start.frame);
  std::size_t shown = from;
  for (uint32_t frame = start.frame + 1; frame < end.frame; ++frame) {
    while (held[shown + 1].frame <= frame) ++shown;
    const double along = (frame - start.frame) / span;
    for (std::size_t i = 0; i < start.value.size(); ++i) {
      const double line = start.value[i] + (end.value[i] - start.value[i]) * along;
      if (std::abs(line - held[shown].value[i]) > tolerance) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<PropertyKey> StraightRuns(const std::vector<PropertyKey>& held, double tolerance) {
  if (!(tolerance > 0)) return held;
  std::vector<PropertyKey> runs;
  for (std::size_t from = 0; from < held.size();) {
    std::size_t to = from;
    while (to + 1 < held.size() && LineFits(held, from, to + 1, tolerance)) ++to;
    runs.push_back(held[from]);
    // A line that passes no key would show what holding does, in more bytes.
    runs.back().toNext = to > from + 1;
    from = to > from + 1 ? to : from + 1;
  }
  return runs;
}

}  // namespace vq::exports::lottie
