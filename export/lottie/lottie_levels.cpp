/*
 * Picks a level's entry from kLottieLevels, rounds values to that entry's decimal places, and
 * spells out the entry for a person to read.
 */
#include "export/lottie/lottie_levels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>  // std::snprintf

namespace vq::exports::lottie {

LottieLevel LottieLevelOf(int level) {
  // A negative level clamps to entry 0, and a level past the table clamps to its last entry.
  const auto at = static_cast<std::size_t>(std::max(level, 0));
  return kLottieLevels[std::min(at, kLottieLevels.size() - 1)];
}

double AtLevel(double value, int level) {
  if (level <= 0) return value;
  // At level 2 the factor is 100, so 1.2345 becomes 123.45, rounds to 123, and comes back as 1.23.
  const double factor = std::pow(10.0, LottieLevelOf(level).decimals);
  // + 0 turns a rounded -0 into 0, which the writer would spell "-0.0".
  return std::round(value * factor) / factor + 0.0;
}

std::string DescribeLottieLevel(int level, const ExportOptions&) {
  const LottieLevel at = LottieLevelOf(level);
  std::string text = "Lottie " + std::to_string(at.decimals) +
                     (at.decimals == 1 ? " decimal place" : " decimal places");
  if (at.tolerance > 0) {
    char tolerance[16];
    std::snprintf(tolerance, sizeof tolerance, "%g", at.tolerance);
    text += std::string(", keys within ") + tolerance;
  }
  return text;
}

}  // namespace vq::exports::lottie
